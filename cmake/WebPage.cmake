# Writes the page's index.html into SITE from TEMPLATE with its stylesheet STYLE and its start-up
# script START inside it: a stylesheet of its own would hold back the page's script until it had
# arrived, and a start-up script of its own would start the game one round trip later, and on a
# repeat visit only after the page's modules. The content policy allows that one style and that
# one script by their SHA-256, and nothing else inside the page.
# Run as: cmake -DSITE=<folder> -DTEMPLATE=<index.html> -DSTYLE=<page.css made small>
#               -DSTART=<start.js made small> -P WebPage.cmake

# The policy names a style or a script by its digest in base64, which CMake does not write: made
# here from the hexadecimal one, three bytes (six hex digits) to four characters.
function(digest_in_base64 text result)
  string(SHA256 digest "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(APPEND digest "00")  # 32 bytes: ten whole groups and two bytes, padded to a group
  set(base64 "")
  foreach(at RANGE 0 60 6)
    string(SUBSTRING ${digest} ${at} 6 group)
    math(EXPR bits "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${bits} >> ${shift}) & 63")
      string(SUBSTRING ${alphabet} ${index} 1 character)
      string(APPEND base64 ${character})
    endforeach()
  endforeach()
  string(SUBSTRING ${base64} 0 43 base64)
  set(${result} "${base64}=" PARENT_SCOPE)
endfunction()

file(READ ${STYLE} MINEFIELD_STYLE)
string(STRIP "${MINEFIELD_STYLE}" MINEFIELD_STYLE)
digest_in_base64("${MINEFIELD_STYLE}" MINEFIELD_STYLE_HASH)
file(READ ${START} MINEFIELD_START)
string(STRIP "${MINEFIELD_START}" MINEFIELD_START)
digest_in_base64("${MINEFIELD_START}" MINEFIELD_START_HASH)

# The page's comments are for whoever reads its source, not for a player to download.
file(READ ${TEMPLATE} page)
string(REGEX REPLACE "\n[ ]*<!--([^-]|-[^-])*-->" "" page "${page}")
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${SITE}/index.html "${page}")
