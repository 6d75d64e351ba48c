#pragma once

// The words logged for the image quality code of a swipe.
const char* QualityWord(short quality) noexcept;
