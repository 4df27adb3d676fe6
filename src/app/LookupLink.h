#pragma once

#include <QObject>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tulvane {

class CanvasMenu;
class HandwritingPad;
class Recogniser;

// Finding a character without a Chinese keyboard, wired to the main window
// through its query box and its "确定" button (found by their names):
//  - pinyin typed into the query box shows the candidates under it; a click
//    on one, or its number once the query has its tone, writes it as "确定"
//    does for a typed character. A typed character works as before.
//  - the drawing pad, opened from the canvas menu ("手写查字", key H) in a
//    small window beside the canvas; a click on a candidate writes it.
class LookupLink final : public QObject {
    Q_OBJECT
public:
    LookupLink(QWidget &window, CanvasMenu &menu, std::unique_ptr<Recogniser> recogniser);
    ~LookupLink() override;

    HandwritingPad &pad() { return *m_pad; }
    QListWidget &candidateList() { return *m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPinyin(const QString &text);
    void write(const QString &glyph);
    void openPad();

    QWidget &m_window;
    QLineEdit *m_query;
    QPushButton *m_confirm;
    QWidget *m_canvas;
    QListWidget *m_list;
    std::unique_ptr<Recogniser> m_recogniser;
    HandwritingPad *m_pad;
    QAction *m_open;
};

} // namespace tulvane
