#pragma once
// The class library is built once per character set under the same symbol names, so a
// program must link exactly the build that matches how its own code was compiled. Every
// file that sees a character-set-dependent part of the library refers to the marker of
// the set it was compiled for, and each build defines its own marker and one more symbol
// both builds share. Mixing then fails at link time: code compiled for the other set
// leaves its marker undefined, and both builds in one program define the shared symbol twice.
#ifdef UNICODE
extern "C" const char classlib_built_for_unicode;
[[gnu::used]] static const char* const classlib_character_set_marker = &classlib_built_for_unicode;
#else
extern "C" const char classlib_built_for_ansi;
[[gnu::used]] static const char* const classlib_character_set_marker = &classlib_built_for_ansi;
#endif
