#pragma once

#include <QString>
#include <QtGlobal>

namespace tulvane {

// The type of a written stroke, by the names teachers use. The values are
// the codes the stroke data stores (tools/strokedata/stroketypes.py lists the
// same types in the same order); None means the data gives no type.
enum class StrokeType : quint8 {
    None = 0,
    H,      // 横
    S,      // 竖
    P,      // 撇
    D,      // 点
    N,      // 捺
    T,      // 提
    HZ,     // 横折
    HG,     // 横钩
    HP,     // 横撇
    SG,     // 竖钩
    WG,     // 弯钩
    SWG,    // 竖弯钩
    SW,     // 竖弯
    SZ,     // 竖折
    ST,     // 竖提
    HZG,    // 横折钩
    PZ,     // 撇折
    PD,     // 撇点
    HZT,    // 横折提
    HZWG,   // 横折弯钩
    HXG,    // 横折斜钩
    XG,     // 斜钩
    BXG,    // 卧钩
    HZZP,   // 横折折撇
    SZZG,   // 竖折折钩
    HZZZG,  // 横折折折钩
    HPWG,   // 横撇弯钩
    SZP,    // 竖折撇
    SZZ,    // 竖折折
    HZZ,    // 横折折
    HZW,    // 横折弯
    HZZZ,   // 横折折折
};

inline constexpr quint8 LastStrokeTypeCode = static_cast<quint8>(StrokeType::HZZZ);

// The stroke type's name ("横", "横折钩"); empty for None.
QString strokeTypeName(StrokeType type);

} // namespace tulvane
