#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>

#include <vector>

class QListWidget;
class QPushButton;

namespace tulvane {

// The writing canvas during dictation: a layer over the canvas that shows
// the empty guide grid, the strokes written so far, the stroke being drawn
// and a wrong stroke in red; then the answer, and at the end the summary.
// It only draws and passes on what the pupil does; the dictation link
// decides what it shows. The character's em square fills the layer, so that
// a stroke drawn anywhere on the canvas counts.
class DictationBoard : public QWidget {
    Q_OBJECT
public:
    explicit DictationBoard(QWidget *canvas);

    // Stroke data (em 1024, y upwards) to the layer's pixels.
    QTransform dataToBoard() const;

    // A new character to write: the outlines of its strokes in writing
    // order, none written yet. caption: top left ("听写 2/9").
    void showWriting(std::vector<QPainterPath> outlines, const QString &caption);
    void setWritten(int strokes);
    // The last stroke drawn, in red until clearWrong(), with why it was
    // wrong when the red alone does not say it ("没有钩").
    void showWrong(const QString &reason = {});
    void clearWrong();
    bool showsWrong() const { return !m_wrong.empty(); }
    // The whole character with its reading and word group.
    void showAnswer(const QString &reading, const QString &wordGroup);
    // The end: a heading, one line per character (how it went), and whether
    // there is anything to write again.
    void showSummary(const QString &heading, const QStringList &lines, const QList<bool> &right, bool canRepeat);
    // A line across the middle of the grid (the voice cannot speak).
    void setNotice(const QString &notice);

    QListWidget &summaryList() { return *m_summary; }

Q_SIGNALS:
    // A stroke from press to release, in stroke-data coordinates.
    void strokeDrawn(const std::vector<QPointF> &points);
    void sayAgainAsked();
    void hintAsked();
    void nextAsked();
    void repeatAsked();
    void leaveAsked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Showing { Writing, Answer, Summary };
    void setShowing(Showing showing);
    void placeButtons();

    Showing m_showing = Showing::Writing;
    std::vector<QPainterPath> m_outlines;
    int m_written = 0;
    QString m_caption;
    QString m_reading;
    QString m_wordGroup;
    QString m_notice;
    QString m_wrongReason;
    std::vector<QPointF> m_drawing;  // in the layer's pixels
    std::vector<QPointF> m_wrong;
    bool m_pressed = false;
    QPushButton *m_sayAgain;
    QPushButton *m_hint;
    QPushButton *m_next;
    QPushButton *m_repeat;
    QPushButton *m_leave;
    QListWidget *m_summary;
};

} // namespace tulvane
