/*
 * Keeps the screen size and the never-sleep flag in file-wide variables; SetSize raises anything
 * below 1 to 1, so both sizes stay positive.
 */
#include "engine/app/Screen.h"

namespace kv {
namespace {
int g_width = 1280;
int g_height = 800;
bool g_neverSleep = false;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetNeverSleep(bool neverSleep) {
    g_neverSleep = neverSleep;
}
bool Screen::neverSleep() {
    return g_neverSleep;
}

}  // namespace kv
