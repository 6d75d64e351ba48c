# cmake -DIN=<text> -DOUT=<copy> -P Crlf.cmake: the text with Windows line ends (CRLF), for
# the notes the release ships.
file(READ ${IN} text)
string(REGEX REPLACE "\r*\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
