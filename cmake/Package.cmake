# The Debian package, made by cpack from the install rules. scripts/package
# configures a Release tree with the prefix /usr, builds it and runs cpack;
# the package is only right with that prefix, since the fontconfig rule and
# its links name their installed places.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tulvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
string(REGEX REPLACE "^.*-" "" CPACK_DEBIAN_PACKAGE_RELEASE ${TULVANE_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tulvane developers")
set(CPACK_PACKAGE_CONTACT ${TULVANE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TULVANE_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stroke order of Chinese characters for first-graders")
set(CPACK_PACKAGE_DESCRIPTION [[
Tulvane teaches six-year-olds the stroke order of Chinese characters. It
follows the two first-grade textbook volumes lesson by lesson: 57 lessons
with about 440 new characters.

Choose a lesson, and its characters appear on small tiles; click one, and
the program writes it stroke by stroke on a large canvas with a guide grid,
beside its pinyin with the tone mark, two words that use it and its stroke
count. In the automatic mode it walks through the lessons by itself.

The program's windows and texts are in Chinese. It shows its characters in
the free AR PL KaitiM GB face, to which the package gives the family name
the program asks for.]])

# The rule in /etc/fonts/conf.d lies outside the prefix: install into a
# staging folder through DESTDIR, with the prefix the tree was configured with.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TULVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links; what Qt loads at run
# time (the display plugins, its translations, the SQLite driver that keeps
# the pupils' progress), the fonts and the handwriting model are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# espeak-ng is run as a program, so shlibdeps cannot see it; a sound server
# is what Qt Multimedia plays through.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, libqt6sql6-sqlite, fonts-arphic-gkai00mp, fonts-arphic-gbsn00lp, fonts-sil-andika, tegaki-zinnia-simplified-chinese, espeak-ng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio")

include(CPack)
