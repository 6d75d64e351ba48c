// A Unicode program that calls code written for either character set.
#include "classlib/String.h"

int OtherCodeLength();

int main()
{
    const CStringW text = ToWide("marker");
    return text.GetLength() + OtherCodeLength() > 0 ? 0 : 1;
}
