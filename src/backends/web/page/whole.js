var NascoraWhole = true;
