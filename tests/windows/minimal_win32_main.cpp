// SPDX-License-Identifier: MIT
// minimal_win32 [WIDTHxHEIGHT]
//
// The least a Win32 program does to show a picture, as the floor for the
// window's figures: a window whose inside is the size given (1280 x 960 by
// default) and one 640 x 350 bitmap stretched over all of it with
// StretchDIBits. Each key makes the bitmap anew, another grey, and shows it;
// closing the window ends it.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

uint32_t grey = 0x55;
std::vector<uint32_t> pixels(640 * 350);

void show(HWND window, HDC dc) {
    for (uint32_t& pixel : pixels) pixel = 0xFF000000u | grey * 0x010101u;
    RECT client{};
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 640;
    info.bmiHeader.biHeight = -350;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, 640, 350, pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            show(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_KEYDOWN: {
            grey = grey == 0x55 ? 0xAA : 0x55;
            HDC dc = GetDC(window);
            show(window, dc);
            ReleaseDC(window, dc);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1280, h = 960;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)) return 2;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"minimal";
    RegisterClassW(&window_class);
    RECT outer{0, 0, w, h};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(L"minimal", L"minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                                nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
