# Font set-up for the tests. The program needs the families "楷体_GB2312" and
# "宋体"; the tests give them to the free arphic faces through a fontconfig file
# of their own under the build folder (FONTCONFIG_FILE), and a second file
# without those rules lets a test run as on a machine that lacks the font.
set(TULVANE_KAITI_FILE /usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf
    CACHE FILEPATH "KaiTi face given the family name 楷体_GB2312")
set(TULVANE_SONG_FILE /usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
    CACHE FILEPATH "Song face given the family name 宋体")
# A face of another foundry (PfEd) that a third set-up also names
# "楷体_GB2312", so that the family has two foundries, as when two packages
# provide it.
set(TULVANE_SECOND_FOUNDRY_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "Face of a second foundry given the family name 楷体_GB2312")

set(FONT_DIR ${CMAKE_BINARY_DIR}/fonts/files)
file(MAKE_DIRECTORY ${FONT_DIR} ${CMAKE_BINARY_DIR}/fonts/cache)
foreach(pair "kaiti;${TULVANE_KAITI_FILE}" "song;${TULVANE_SONG_FILE}")
    list(GET pair 0 name)
    list(GET pair 1 target)
    if(EXISTS ${target})
        file(CREATE_LINK ${target} ${FONT_DIR}/tulvane-${name}.ttf SYMBOLIC)
    else()
        message(WARNING "${target} is missing: tests that need the ${name} face will fail")
    endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/fonts/family-rules.conf.in
               ${CMAKE_BINARY_DIR}/fonts/family-rules.conf @ONLY)

set(SECOND_FOUNDRY_DIR ${CMAKE_BINARY_DIR}/fonts/second-foundry)
file(MAKE_DIRECTORY ${SECOND_FOUNDRY_DIR})
if(EXISTS ${TULVANE_SECOND_FOUNDRY_FILE})
    file(CREATE_LINK ${TULVANE_SECOND_FOUNDRY_FILE} ${SECOND_FOUNDRY_DIR}/tulvane-kaiti-second.ttf SYMBOLIC)
else()
    message(WARNING "${TULVANE_SECOND_FOUNDRY_FILE} is missing: the test of a family with two foundries will fail")
endif()
configure_file(${CMAKE_SOURCE_DIR}/fonts/second-foundry.conf.in
               ${CMAKE_BINARY_DIR}/fonts/second-foundry.conf @ONLY)

foreach(variant with-font without-font two-foundries)
    set(conf ${CMAKE_BINARY_DIR}/fonts/${variant}.conf)
    set(body "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n")
    string(APPEND body "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n")
    if(NOT variant STREQUAL "without-font")
        string(APPEND body "  <include>${CMAKE_BINARY_DIR}/fonts/family-rules.conf</include>\n")
    else()
        # A machine with the program's package installed has the family
        # system-wide; keep it out so that this variant really lacks it.
        string(APPEND body "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>楷体_GB2312</string></patelt></pattern></rejectfont></selectfont>\n")
    endif()
    if(variant STREQUAL "two-foundries")
        string(APPEND body "  <include>${CMAKE_BINARY_DIR}/fonts/second-foundry.conf</include>\n")
    endif()
    string(APPEND body "  <cachedir>${CMAKE_BINARY_DIR}/fonts/cache/${variant}</cachedir>\n</fontconfig>\n")
    file(WRITE ${conf} "${body}")
endforeach()
set(TULVANE_FONTCONFIG_WITH_FONT ${CMAKE_BINARY_DIR}/fonts/with-font.conf)
set(TULVANE_FONTCONFIG_WITHOUT_FONT ${CMAKE_BINARY_DIR}/fonts/without-font.conf)
set(TULVANE_FONTCONFIG_TWO_FOUNDRIES ${CMAKE_BINARY_DIR}/fonts/two-foundries.conf)
