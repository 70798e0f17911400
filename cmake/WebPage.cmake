# Writes the page's index.html into SITE from TEMPLATE with its stylesheet STYLE inside it: a
# stylesheet of its own would hold back the page's script until it had arrived, one round trip
# more before the game's code is started on a first visit. The content policy allows that one
# style by its SHA-256, and nothing else.
# Run as: cmake -DSITE=<folder> -DTEMPLATE=<index.html> -DSTYLE=<page.css made small> -P WebPage.cmake
file(READ ${STYLE} MINEFIELD_STYLE)
string(STRIP "${MINEFIELD_STYLE}" MINEFIELD_STYLE)

# The policy names a style by its digest in base64, which CMake does not write: made here from
# the hexadecimal one, three bytes (six hex digits) to four characters.
string(SHA256 digest "${MINEFIELD_STYLE}")
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
string(APPEND digest "00")  # 32 bytes: ten whole groups and two bytes, padded to a group
set(MINEFIELD_STYLE_HASH "")
foreach(at RANGE 0 60 6)
  string(SUBSTRING ${digest} ${at} 6 group)
  math(EXPR bits "0x${group}")
  foreach(shift 18 12 6 0)
    math(EXPR index "(${bits} >> ${shift}) & 63")
    string(SUBSTRING ${alphabet} ${index} 1 character)
    string(APPEND MINEFIELD_STYLE_HASH ${character})
  endforeach()
endforeach()
string(SUBSTRING ${MINEFIELD_STYLE_HASH} 0 43 MINEFIELD_STYLE_HASH)
string(APPEND MINEFIELD_STYLE_HASH "=")

# The page's comments are for whoever reads its source, not for a player to download.
file(READ ${TEMPLATE} page)
string(REGEX REPLACE "\n[ ]*<!--([^-]|-[^-])*-->" "" page "${page}")
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${SITE}/index.html "${page}")
