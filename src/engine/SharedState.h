#pragma once

#include "SpeedOptions.h"

#include <QString>
#include <QtGlobal>

namespace tulvane {

// The state that the main window holds for the whole run and that the
// subsystems share. Everything is read and written on the GUI thread.
struct SharedState {
    qint16 SweepStride = StartupStrides.sweep;  // outer-loop step of every rectangle sweep
    qint16 ScanStride = StartupStrides.scan;    // inner-loop step of every rectangle sweep
    bool AutoMode = true;
    double DemoCursor = -5;  // position of the automatic walk
    int PauseTicks = 0;      // ticks of the pause timer since the last pause began
    QString WindowsDir;      // folder that holds the agreement marker

    void setStrides(Strides strides)
    {
        SweepStride = strides.sweep;
        ScanStride = strides.scan;
    }
};

} // namespace tulvane
