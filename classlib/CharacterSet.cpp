// This build's character-set marker and the symbol that no program may get from two builds.
#include "classlib/CharacterSet.h"

#ifdef UNICODE
extern "C" const char classlib_built_for_unicode = 1;
#else
extern "C" const char classlib_built_for_ansi = 1;
#endif
extern "C" const char classlib_one_character_set_per_program = 1;
