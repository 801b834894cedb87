#include "shell/shared.h"

namespace nascora {

const char* const month_str[12] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

const char* const day_str[31] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                 "9",  "10", "11", "12", "13", "14", "15", "16",
                                 "17", "18", "19", "20", "21", "22", "23", "24",
                                 "25", "26", "27", "28", "29", "30", "31"};

}  // namespace nascora
