// SPDX-License-Identifier: MIT
var NascoraWhole = true;
