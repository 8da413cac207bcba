/*
 * Starts a program on the current X display and reports, on one line,
 *   first_frame_ms=<ms> rss_kb=<kB>
 * the time from just before exec to the first drawing on its first top-level window (the first
 * DamageNotify the X DAMAGE extension sends for a mapped child of the root window), and the
 * program's resident memory at that moment. The program is then terminated.
 *   firstframe PROGRAM [ARGUMENTS...]
 * Meant for a display of its own (a private Xvfb): any top-level window mapped meanwhile counts.
 */

#define _GNU_SOURCE
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { maxWindows = 64 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long resident_kb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, file)) {
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    }
    fclose(file);
    return kb;
}

int main(int argc, char* argv[])
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "firstframe: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        fprintf(stderr, "firstframe: the X server has no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        NULL));

    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    /* Make sure the server holds the mask before the program can create anything. */
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));

    xcb_window_t mapped[maxWindows];
    int mappedCount = 0;

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        perror("firstframe: exec");
        _exit(127);
    }

    int status = 1;
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection))) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_create_notify_event_t* created = (const xcb_create_notify_event_t*)event;
            if (created->parent == root) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
            if (map->event == root && mappedCount < maxWindows)
                mapped[mappedCount++] = map->window;
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const xcb_damage_notify_event_t* drawn = (const xcb_damage_notify_event_t*)event;
            int known = 0;
            for (int i = 0; i < mappedCount; ++i)
                known |= mapped[i] == drawn->drawable;
            if (known && drawn->area.width > 1 && drawn->area.height > 1) {
                const double elapsed = now_ms() - start;
                printf("first_frame_ms=%.2f rss_kb=%ld\n", elapsed, resident_kb(pid));
                status = 0;
                free(event);
                break;
            }
        }
        free(event);
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    xcb_disconnect(connection);
    if (status != 0)
        fprintf(stderr, "firstframe: the program drew no window\n");
    return status;
}
