#pragma once

#include <QPointF>
#include <QWidget>

#include <vector>

namespace tulvane {

// A transparent layer over the writing canvas. It shows a caption in the
// canvas's top-left corner (the stroke being written or looked at), the
// stroke a child is drawing, a wrong stroke in red, and a message in the
// middle. While it collects strokes it takes the mouse (and the pen and the
// finger, which Qt delivers as a mouse when no one handles them as such) and
// reports each stroke when the button is released; otherwise clicks go
// through to the canvas below.
class CanvasOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CanvasOverlay(QWidget *canvas);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString message() const { return m_message; }
    void setMessage(const QString &message);

    void setCollecting(bool on);
    bool collecting() const { return m_collecting; }

    // The last stroke drawn, kept on show in red until cleared.
    void showWrongStroke();
    void clearStroke();
    bool showsWrongStroke() const { return m_wrong; }

Q_SIGNALS:
    // A stroke drawn from press to release, in the overlay's (and the
    // canvas's) logical pixels.
    void strokeDrawn(const std::vector<QPointF> &points);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_caption;
    QString m_message;
    std::vector<QPointF> m_stroke;
    bool m_collecting = false;
    bool m_drawing = false;
    bool m_wrong = false;
};

} // namespace tulvane
