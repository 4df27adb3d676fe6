#pragma once

// A main window for tests: message boxes answered without showing them, the
// program's end recorded instead of performed, and time compressed so that a
// pause lasts a few milliseconds and the sweeps run unpaced.

#include "Form1.h"
#include "MessageBoxes.h"
#include "PictureBox.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace tulvane::testing {

class FakeMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString kind;
        QString title;
        QString text;
    };
    QList<Shown> shown;
    bool confirmAnswer = false;
    std::function<void()> whileShown;  // runs as if the box were open

    void critical(QWidget *, const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("critical"), title, text});
        if (whileShown)
            whileShown();
    }
    bool confirm(QWidget *, const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("confirm"), title, text});
        if (whileShown)
            whileShown();
        return confirmAnswer;
    }
};

// For Form1Harness's tune: the pause and the walk tick only when a test steps
// them (Ticker::step), and a pause takes no real time.
inline void steppedTimers(Form1Options &options)
{
    options.steppedTimers = true;
}

struct Form1Harness {
    FakeMessageBoxes boxes;
    QList<int> endings;
    std::unique_ptr<Form1> form;

    explicit Form1Harness(std::chrono::milliseconds pause = std::chrono::milliseconds(2),
                          std::chrono::milliseconds demo = std::chrono::milliseconds(5),
                          std::chrono::nanoseconds probeCost = std::chrono::nanoseconds(0),
                          const std::function<void(Form1Options &)> &tune = {})
    {
        Form1Options options;
        options.demoInterval = demo;
        options.pauseInterval = pause;
        options.probeCost = probeCost;
        options.practice = {std::chrono::milliseconds(2), std::chrono::milliseconds(5), std::chrono::milliseconds(0)};
        if (tune)
            tune(options);
        form = std::make_unique<Form1>(boxes, [this](int status) { endings.append(status); }, options);
        form->show();
        // Tests look for controls and modules at once, before the window has
        // painted: they need it whole.
        form->completeWindow();
    }

    template <typename Widget = QWidget>
    Widget *child(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

    // Types text into a box as a person does: ASCII on the keyboard, other
    // characters through the input method, as Chinese is entered.
    static void type(QWidget *box, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(box, QString(c));
            } else {
                QInputMethodEvent event;
                event.setCommitString(QString(c));
                QCoreApplication::sendEvent(box, &event);
            }
        }
    }

    void click(const char *name) const { QTest::mouseClick(child(name), Qt::LeftButton); }
    void clickTile(int tile) const { QTest::mouseClick(form->controls().tiles.at(tile - 1), Qt::LeftButton); }

    // Chooses a lesson in the selector the way a user does: by its label.
    void chooseLesson(const QString &label) const
    {
        QComboBox *selector = child<QComboBox>("Combo1");
        const int index = selector->findText(label, Qt::MatchExactly);
        selector->setCurrentIndex(index);
        Q_EMIT selector->activated(index);
    }
};

} // namespace tulvane::testing
