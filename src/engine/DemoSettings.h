#pragma once

#include "SpeedOptions.h"

#include <QObject>

namespace tulvane {

// The choices of the window that the demonstration and the modules follow:
// the strides of the speed in force, and whether the lessons walk by
// themselves (automatic mode) or are chosen by hand. The window owns them;
// changed() follows every change.
class DemoSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Strides strides() const { return m_strides; }
    void setStrides(Strides strides);
    bool automatic() const { return m_automatic; }
    void setAutomatic(bool automatic);

Q_SIGNALS:
    void changed();

private:
    Strides m_strides = StartupStrides;
    bool m_automatic = true;
};

} // namespace tulvane
