// Handles and small value types of the toolkit and OS layer.
#pragma once

#include <cstdint>

namespace termix {

using HWND = int32_t;     // window handle; 0 is none
using HCURSOR = int32_t;  // cursor handle; 0 is none
using HBITMAP = int32_t;  // bitmap handle; 0 is none
using HDC = int32_t;      // device context handle; 0 is the screen in creation calls
using HGDIOBJ = int32_t;
using OLE_COLOR = int32_t;  // 0x00BBGGRR, red in the low byte

constexpr int32_t GWL_STYLE = -16;
constexpr int32_t GWL_EXSTYLE = -20;
constexpr int32_t WS_CHILD = 0x40000000;
constexpr int32_t WS_EX_APPWINDOW = 0x40000;
constexpr int32_t WS_EX_MDICHILD = 0x40;

constexpr int32_t IDC_ARROW = 32512;
constexpr int32_t IDC_WAIT = 32514;

constexpr int32_t SRCCOPY = 0x00CC0020;

// Application-wide mouse pointer values.
constexpr int16_t vbDefault = 0;
constexpr int16_t vbCustom = 99;

}  // namespace termix
