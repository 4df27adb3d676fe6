#pragma once

#include "SpeedOptions.h"

#include <QtGlobal>

namespace tulvane {

// The state that the main window holds for the whole run and that the
// subsystems share. Everything is read and written on the GUI thread.
struct SharedState {
    qint16 SweepStride = StartupStrides.sweep;  // outer-loop step of every rectangle sweep
    qint16 ScanStride = StartupStrides.scan;    // inner-loop step of every rectangle sweep
    bool AutoMode = true;

    void setStrides(Strides strides)
    {
        SweepStride = strides.sweep;
        ScanStride = strides.scan;
    }
};

} // namespace tulvane
