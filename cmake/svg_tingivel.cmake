# Copies an SVG whose shapes have no colour of their own (black by default),
# giving its root fill="currentColor" so it takes the tint like the other
# interface icons. Run as: cmake -DIN=... -DOUT=... -P svg_tingivel.cmake
file(READ "${IN}" svg)
string(FIND "${svg}" "<svg " at)
if(at LESS 0)
  message(FATAL_ERROR "not an SVG: ${IN}")
endif()
string(REPLACE "<svg " "<svg fill=\"currentColor\" " svg "${svg}")
file(WRITE "${OUT}" "${svg}")
