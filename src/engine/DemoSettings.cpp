#include "DemoSettings.h"

namespace tulvane {

void DemoSettings::setStrides(Strides strides)
{
    if (strides.sweep == m_strides.sweep && strides.scan == m_strides.scan)
        return;
    m_strides = strides;
    Q_EMIT changed();
}

void DemoSettings::setAutomatic(bool automatic)
{
    if (automatic == m_automatic)
        return;
    m_automatic = automatic;
    Q_EMIT changed();
}

} // namespace tulvane
