// Code that uses the program's string type, compiled for whichever character set its
// target gives it.
#include <windows.h>

#include "classlib/String.h"

int OtherCodeLength()
{
    const CString text = CString(TEXT("other"));
    return text.GetLength();
}
