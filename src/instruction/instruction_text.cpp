// SPDX-License-Identifier: MIT
#include "instruction/instruction_text.h"

#include "platform/graphics.h"

namespace nascora {

// Every blank counts: runs of blanks space the words, leading blanks keep
// clear of the heading on the same line.
const InstructionLine instruction_lines[kInstructionLines] = {
    {14, BLACK, "This program gives You a chance to define sex of future baby."},
    {15, BLACK, "For defining You should know husband's  and wife's birthdays."},
    {16, RED, "WORKING with menu: "},
    {16, BLACK, "                   Set in menu husband's and wife's birthdays "},
    {17, BLACK, "(month and day). For setting  use arrow keys. Then put cursor "},
    {18, BLACK, "on the line  MAKE PICTURE and press RETURN. At the screen You "},
    {19, BLACK, "will see graph of sex of the baby. For defining sex of future "},
    {20, BLACK, "baby  You  should move cursor to the RIGHT or to the LEFT. At "},
    {21, BLACK, "the  right  window  of the  screen  You  may  see the date of "},
    {22, BLACK, "possible  conception."},
    {23, RED, "WARNING:"},
    {23, BLACK, "          For  getting  right  result  avoid  borders  of the "},
    {24, BLACK, "graph !     ( Use  '+'  or  '-'  5   days    from   border )."},
    {25, RED, "FOR WIFE:"},
    {25, BLACK, "           You  should  yourselves  take  into  consideration "},
    {26, BLACK, "change of Your cycle !"},
};

}  // namespace nascora
