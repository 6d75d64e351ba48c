/*
 * Formats image names for both character types from one shared counter, so a wide call and then a
 * narrow one take 0 and 1.
 */
#include "imaging/ImageFileName.h"

#include <cstdio>
#include <cwchar>

int g_nImageCount = 0;

std::wstring NextImageFileName(short deviceCode)
{
    wchar_t name[100];
    // swprintf counts its limit in wide characters, not bytes, hence the division.
    std::swprintf(name, sizeof name / sizeof name[0], L"c:\\%d-%d.bmp", deviceCode, g_nImageCount);
    ++g_nImageCount;
    return name;
}

std::string NextImageFileNameA(short deviceCode)
{
    char name[100];
    std::snprintf(name, sizeof name, "c:\\%d-%d.bmp", deviceCode, g_nImageCount);
    ++g_nImageCount;
    return name;
}
