/* The least an X client can do to change its window's shape once a second:
 * one ShapeRectangles request of N rectangles (two shapes in turn), nothing
 * else. What the X server and a window manager spend on it is the floor of
 * any clock whose shape changes every second.
 *
 *   shape-floor [RECTANGLES]   (default 245, the seconds face of the clock) */
#include <stdlib.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    const int count = argc > 1 ? atoi(argv[1]) : 245;
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection) || count < 1)
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t background = screen->black_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 300, 300, 200, 60, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    /* Bars five to a row, one pixel high, as glyph runs are; the second
     * shape moves the last column, as a changing digit does. */
    xcb_rectangle_t* shapes[2];
    for (int s = 0; s < 2; ++s) {
        shapes[s] = calloc((size_t)count, sizeof(xcb_rectangle_t));
        for (int i = 0; i < count; ++i) {
            const int column = i % 5;
            shapes[s][i] = (xcb_rectangle_t){(int16_t)(column * 40 + (s && column == 4 ? 5 : 0)), (int16_t)(i / 5), 20, 1};
        }
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
        (uint32_t)count, shapes[0]);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    for (int tick = 1;; ++tick) {
        sleep(1);
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window,
            0, 0, (uint32_t)count, shapes[tick & 1]);
        if (xcb_flush(connection) <= 0)
            return 0;
    }
}
