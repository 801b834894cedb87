# SPDX-License-Identifier: MIT
# Writes OUT from the page's source IN without what only a reader of the
# source needs (comments, indentation, blank lines), so that the first
# picture's download stays small.
#
#   cmake -DIN=index.html -DOUT=site/index.html -P make_page.cmake
if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DIN=FILE -DOUT=FILE -P make_page.cmake")
endif()
file(READ ${IN} page)
# Comments of the style, of the markup and whole lines of the script's.
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" page "${page}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" page "${page}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "\n" page "${page}")
string(REGEX REPLACE "\n[ \t]+" "\n" page "${page}")
string(REGEX REPLACE "\n\n+" "\n" page "${page}")
file(WRITE ${OUT} "${page}")
