# The portable unit tests, run natively under sanitizers and again under Wine in the
# Windows build (tests/imaging), against the test program's 300,000-byte image buffer.
set(IMAGING_UNIT_TESTS BmpLayoutTest.cpp FlipRowsTest.cpp GrayBmpFileTest.cpp GrayBmpTest.cpp
    HexImageTest.cpp ImageFileNameTest.cpp ResizeTest.cpp TestImageBuffer.cpp)
list(TRANSFORM IMAGING_UNIT_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
