#pragma once

// The word logged for the image quality code of a swipe.
const wchar_t* QualityWord(short quality) noexcept;
