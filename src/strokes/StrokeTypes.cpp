#include "StrokeTypes.h"

#include <array>

namespace tulvane {

QString strokeTypeName(StrokeType type)
{
    static const std::array<const char16_t *, LastStrokeTypeCode + 1> names = {
        u"",
        u"横", u"竖", u"撇", u"点", u"捺", u"提",
        u"横折", u"横钩", u"横撇", u"竖钩", u"弯钩", u"竖弯钩", u"竖弯", u"竖折", u"竖提",
        u"横折钩", u"撇折", u"撇点", u"横折提", u"横折弯钩", u"横折斜钩", u"斜钩", u"卧钩",
        u"横折折撇", u"竖折折钩", u"横折折折钩", u"横撇弯钩", u"竖折撇", u"竖折折",
        u"横折折", u"横折弯", u"横折折折",
    };
    const auto code = static_cast<std::size_t>(type);
    return code < names.size() ? QString::fromUtf16(names[code]) : QString();
}

} // namespace tulvane
