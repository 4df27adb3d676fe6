#include "LessonCatalogue.h"

#include <QList>

#include <algorithm>
#include <array>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

struct LessonRow {
    QString label;
    QString chars;
};

using Rows = std::array<LessonRow, LessonCatalogue::LessonCount>;

// Volume 1: the five picture-and-pinyin units, then lessons 1-18. Volume 2:
// the first literacy group (一1-一4), lessons 1-26, then the second literacy
// group (二1-二4). This is the selector's order, which is not sorted.
const Rows &rows()
{
    static const Rows table = {{
        {u"第1册看图读拼音识字1"_s, u"一三五七九"_s}, // 1
        {u"第1册看图读拼音识字2"_s, u"二四六八十"_s}, // 2
        {u"第1册看图读拼音识字3"_s, u"山石田土"_s}, // 3
        {u"第1册看图读拼音识字4"_s, u"日月水火"_s}, // 4
        {u"第1册看图读拼音识字5"_s, u"上中下大小"_s}, // 5
        {u"第1册第1课"_s, u"早方子了也在"_s}, // 6
        {u"第1册第2课"_s, u"门口有天不开"_s}, // 7
        {u"第1册第3课"_s, u"比巴长好把伞"_s}, // 8
        {u"第1册第4课"_s, u"后我左右个朋友"_s}, // 9
        {u"第1册第5课"_s, u"鸟儿鱼木禾米乡"_s}, // 10
        {u"第1册第6课"_s, u"两青白前花果香"_s}, // 11
        {u"第1册第7课"_s, u"们力生问什么电"_s}, // 12
        {u"第1册第8课"_s, u"坐飞向太平万里"_s}, // 13
        {u"第1册第9课"_s, u"云它手苗点头"_s}, // 14
        {u"第1册第10课"_s, u"的尖只看见星"_s}, // 15
        {u"第1册第11课"_s, u"自己去几学会风"_s}, // 16
        {u"第1册第12课"_s, u"关文走东是明"_s}, // 17
        {u"第1册第13课"_s, u"老公年出来毛"_s}, // 18
        {u"第1册第14课"_s, u"画色听无春人"_s}, // 19
        {u"第1册第15课"_s, u"竹叶马牙用笔加"_s}, // 20
        {u"第1册第16课"_s, u"种农民玉地秋他"_s}, // 21
        {u"第1册第17课"_s, u"羊和虫你牛草同"_s}, // 22
        {u"第1册第18课"_s, u"吃叫弟面正身"_s}, // 23
        {u"第2册识字学词学句一1"_s, u"杏桃梨苹村许多成园"_s}, // 24
        {u"第2册识字学词学句一2"_s, u"泉江河湖黄西到进洋"_s}, // 25
        {u"第2册识字学词学句一3"_s, u"兴南雪枝鲜祖国广已经发芽处"_s}, // 26
        {u"第2册识字学词学句一4"_s, u"女妈母虾城父爸字户房北耳闻"_s}, // 27
        {u"第2册第1课"_s, u"原岁吹又"_s}, // 28
        {u"第2册第2课"_s, u"夜雨声知少"_s}, // 29
        {u"第2册第3课"_s, u"古行时识作台"_s}, // 30
        {u"第2册第4课"_s, u"楼入穷千目更层"_s}, // 31
        {u"第2册第5课"_s, u"松童言师采深"_s}, // 32
        {u"第2册第6课"_s, u"绿树红蛙轻细家快"_s}, // 33
        {u"第2册第7课"_s, u"爱领巾朵要最"_s}, // 34
        {u"第2册第8课"_s, u"王员常边放路军从样"_s}, // 35
        {u"第2册第9课"_s, u"今林让名说为心话响"_s}, // 36
        {u"第2册第10课"_s, u"件双做工办才能劳动"_s}, // 37
        {u"第2册第11课"_s, u"光候孩跟吓哭没块"_s}, // 38
        {u"第2册第12课"_s, u"送那这分对着角过斗拿"_s}, // 39
        {u"第2册第13课"_s, u"非棵片瓜圆回可空"_s}, // 40
        {u"第2册第14课"_s, u"浪玩笑都跑唱次给贝"_s}, // 41
        {u"第2册第15课"_s, u"语就现化告诉习永"_s}, // 42
        {u"第2册第16课"_s, u"兔弯直呀高捉呢往真"_s}, // 43
        {u"第2册第17课"_s, u"乐歌羽保得新写打"_s}, // 44
        {u"第2册第18课"_s, u"卖气市院运位买变再"_s}, // 45
        {u"第2册第19课"_s, u"外她京带拉跳衣服"_s}, // 46
        {u"第2册第20课"_s, u"扒找迟啦拍刚教室课"_s}, // 47
        {u"第2册第21课"_s, u"练刻苦阳怎活很谁应该"_s}, // 48
        {u"第2册第22课"_s, u"收菜谢您吧拔完挑哪"_s}, // 49
        {u"第2册第23课"_s, u"读晚乌布荷艳粉节"_s}, // 50
        {u"第2册第24课"_s, u"百科喜欢物住穿爬坏"_s}, // 51
        {u"第2册第25课"_s, u"尾想姐啊甩伯阿起"_s}, // 52
        {u"第2册第26课"_s, u"午饱埋第抬记旁升"_s}, // 53
        {u"第2册识字学词学句二1"_s, u"狮狐狸熊猫鸡鸭鹅皮还美丽"_s}, // 54
        {u"第2册识字学词学句二2"_s, u"医海战士望远眼睛以观北"_s}, // 55
        {u"第2册识字学词学句二3"_s, u"奶包根支铅尺刀机汽车船条本书"_s}, // 56
        {u"第2册识字学词学句二4"_s, u"护元吗立斤近请清每哥干竿赶"_s}, // 57
    }};
    return table;
}

template <std::size_t N>
std::array<QString, N> column(QString LessonRow::*field)
{
    std::array<QString, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = rows()[i].*field;
    return out;
}

const std::array<QString, LessonCatalogue::LessonCount> &labelColumn()
{
    static const auto table = column<LessonCatalogue::LessonCount>(&LessonRow::label);
    return table;
}

const std::array<QString, LessonCatalogue::LessonCount> &charsColumn()
{
    static const auto table = column<LessonCatalogue::LessonCount>(&LessonRow::chars);
    return table;
}

bool inRange(int lesson)
{
    return lesson >= 1 && lesson <= LessonCatalogue::LessonCount;
}

} // namespace

int LessonCatalogue::volume(int lesson)
{
    // Volume 1 ends with its lesson 18, LessonIndex 23.
    constexpr int LastLessonOfVolumeOne = 23;
    if (!inRange(lesson))
        return 0;
    return lesson <= LastLessonOfVolumeOne ? 1 : 2;
}

QString LessonCatalogue::label(int lesson)
{
    return inRange(lesson) ? labelColumn()[static_cast<std::size_t>(lesson - 1)] : QString();
}

QString LessonCatalogue::chars(int lesson)
{
    return inRange(lesson) ? charsColumn()[static_cast<std::size_t>(lesson - 1)] : QString();
}

std::span<const QString> LessonCatalogue::labels()
{
    return labelColumn();
}

std::span<const QString> LessonCatalogue::lessonChars()
{
    return charsColumn();
}

std::optional<int> LessonCatalogue::indexOfLabel(const QString &text)
{
    const auto &all = labelColumn();
    const auto it = std::find(all.begin(), all.end(), text);
    if (it == all.end())
        return std::nullopt;
    return static_cast<int>(it - all.begin()) + 1;
}

int LessonCatalogue::length(int lesson)
{
    return static_cast<int>(chars(lesson).toUcs4().size());
}

QString LessonCatalogue::character(int lesson, int k)
{
    const QList<uint> codePoints = chars(lesson).toUcs4();
    if (k < 1 || k > codePoints.size())
        return QString();
    const char32_t codePoint = codePoints[k - 1];
    return QString::fromUcs4(&codePoint, 1);
}

std::vector<char32_t> LessonCatalogue::distinctCharacters()
{
    std::vector<char32_t> result;
    for (const QString &entry : lessonChars()) {
        for (const uint c : entry.toUcs4()) {
            if (std::find(result.begin(), result.end(), c) == result.end())
                result.push_back(c);
        }
    }
    return result;
}

} // namespace tulvane
