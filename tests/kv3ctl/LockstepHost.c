/* The plainest host the board can have, the floor of kv3ctl's benchmark: C, no Qt, no event
 * loop. It sends an upload's frame, then waits in poll() for the board's bytes, reads what is
 * there and answers every 07 with the next 32-byte chunk at once, until 09 comes.
 *
 *   kv3_lockstep_host DEVICE pictures|firmware FILE
 *
 * Exit status 0 when the board took the whole file, 1 otherwise. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

/* Reads the whole file into memory before the device is opened, so an unreadable file fails
   without touching the board. The header frame announces the size, and after it the board sets the
   pace. The sent counter in main links the two halves: it picks the next chunk and decides the
   exit status at the end. */
enum { kChunk = 32, kStallMs = 10000 };

/* Returns 0 only once all n bytes are written; a short write just moves p forward and goes round
   again. */
static int write_all(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put < 0 && errno == EINTR)
            continue;
        /* The descriptor is non-blocking, so a full output queue gives EAGAIN; poll() waits for
           room instead of spinning. */
        if (put < 0 && errno == EAGAIN) {
            struct pollfd w = {fd, POLLOUT, 0};
            poll(&w, 1, kStallMs);
            continue;
        }
        if (put <= 0)
            return -1;
        p += put;
        n -= (size_t)put;
    }
    return 0;
}

static unsigned char* read_file(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f)
        return NULL;
    unsigned char* data = NULL;
    size_t n = 0;
    for (;;) {
        /* Keeps 65536 bytes free past n. A 70000-byte file takes two passes, 65536 then 4464, and
           the short read ends the loop. An empty file still yields a non-null buffer, with size 0. */
        unsigned char* more = realloc(data, n + 65536);
        if (!more) {
            /* A failed realloc leaves the old block allocated. */
            free(data);
            fclose(f);
            return NULL;
        }
        data = more;
        const size_t got = fread(data + n, 1, 65536, f);
        n += got;
        if (got < 65536)
            break;
    }
    fclose(f);
    *size = n;
    return data;
}

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[2], "pictures") != 0 && strcmp(argv[2], "firmware") != 0)) {
        fprintf(stderr, "usage: %s DEVICE pictures|firmware FILE\n", argv[0]);
        return 2;
    }
    size_t size = 0;
    unsigned char* data = read_file(argv[3], &size);
    if (!data) {
        fprintf(stderr, "%s: %s\n", argv[3], strerror(errno));
        return 1;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        fprintf(stderr, "%s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    struct termios t;
    /* When the device is not a terminal, tcgetattr fails and the line settings are skipped. */
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        cfsetspeed(&t, B115200);
        tcsetattr(fd, TCSANOW, &t);
    }
    unsigned char frame[6] = {0x01};
    size_t frame_size;
    /* The size goes high byte first, in two bytes for pictures and four for firmware: 1000 becomes
       03 E8 or 00 00 03 E8. */
    if (argv[2][0] == 'p') {
        frame[1] = 0x08;
        frame[2] = (unsigned char)(size >> 8);
        frame[3] = (unsigned char)size;
        frame_size = 4;
    } else {
        frame[1] = 0x03;
        frame[2] = (unsigned char)(size >> 24);
        frame[3] = (unsigned char)(size >> 16);
        frame[4] = (unsigned char)(size >> 8);
        frame[5] = (unsigned char)size;
        frame_size = 6;
    }
    if (write_all(fd, frame, frame_size) != 0)
        return 1;
    size_t sent = 0;
    for (;;) {
        struct pollfd r = {fd, POLLIN, 0};
        const int ready = poll(&r, 1, kStallMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            fprintf(stderr, "%s: the board stopped answering\n", argv[1]);
            return 1;
        }
        unsigned char in[64];
        const ssize_t got = read(fd, in, sizeof in);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            return 1;
        /* One read can bring several bytes; two 07s together send two chunks. */
        for (ssize_t i = 0; i < got; ++i) {
            if (in[i] == 0x09) {
                close(fd);
                free(data);
                return sent == size ? 0 : 1;
            }
            if (in[i] != 0x07 || sent >= size)
                continue;
            /* The last chunk may be short: 100 bytes go as 32, 32, 32 and 4. */
            const size_t n = size - sent < kChunk ? size - sent : kChunk;
            if (write_all(fd, data + sent, n) != 0)
                return 1;
            sent += n;
        }
    }
}
