#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace tulvane {

class HandwritingLookup;
class Recogniser;

// The drawing pad: a square to draw a character in with the mouse, a pen or
// a finger, the candidates for what is drawn (after every stroke), and
// buttons to take back the last stroke and to clear. Without a handwriting
// model it says why in place of the candidates. A thin shell over
// HandwritingLookup; clicking a candidate emits chosen().
class HandwritingPad : public QWidget {
    Q_OBJECT
public:
    static constexpr int Candidates = 10;

    explicit HandwritingPad(const Recogniser &recogniser, QWidget *parent = nullptr);
    ~HandwritingPad() override;

    const HandwritingLookup &lookup() const { return *m_lookup; }
    void clear();
    void setVisible(bool visible) override;

Q_SIGNALS:
    void chosen(const QString &glyph);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCandidates();

    std::unique_ptr<HandwritingLookup> m_lookup;
    QWidget *m_canvas;
    QLabel *m_notice;
    QList<QPushButton *> m_buttons;
};

} // namespace tulvane
