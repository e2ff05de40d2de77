#pragma once

// Display frames of running symbols, the simulation clock and the
// simulation log.

#include "engine/rungcore/api.h"

/* -1 after stepping the cell's Frame; 0 and no change at the class's last
   frame (MaxFrames - 1) or at 0 going back, or for a cell without a symbol. */
RUNGCORE_API int32_t SYMBOLNEXTFRAME(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API int32_t SYMBOLPREVIOUSFRAME(int32_t rung, int32_t layer, int32_t col);
/* Redraws the cell's symbol into the back buffers of window 0 and, when the
   screen is split, window 1; nothing for a window without a back buffer. */
RUNGCORE_API void UPDATESYMBOLBYLOCATION(int32_t rung, int32_t layer, int32_t col);

/* The clock: seconds since midnight from the host (monotonic within a run). */
RUNGCORE_API void TIMERDLL(float* seconds);
/* remaining := delay - the time since start, across midnight:
   (now - start + 86400) mod 86400; -1 when remaining <= 0, else 0. */
RUNGCORE_API int32_t ELAPSED(float start, float delay, float* remaining);
RUNGCORE_API int32_t ELAPSED2(float now, float start, float delay, float* remaining);
/* parts[1..4] := hours, minutes, seconds, hundredths (rounded, halves to
   even, carried upwards so hundredths stay 0..99); parts[0] not written. */
RUNGCORE_API void GETFULLTIMEFROMSECONDS(float seconds, int32_t* parts);

/* ---------------------------------------------------------------- log -- *
 * The engine keeps the log's lines itself, from the library's start, up to
 * the capacity (at least 1). A line is added while the log runs; a line
 * beyond the capacity pauses the log, beeps and is dropped. The program's
 * log window reads the lines and the caption through GETLOGLINE... and
 * GETLOGFORMCAPTION...; the host callbacks logAddLine and logSetCaption are
 * also told of each added line and each new caption, so a window that is
 * open can follow without polling. The window and list handles are only
 * stored: no line is lost while no window exists. */
RUNGCORE_API void SETLOGFORMHWND(int32_t hwnd);
RUNGCORE_API void SETLOGLISTBOXHWND(int32_t hwnd);
/* n below 1 is taken as 1. */
RUNGCORE_API void SETLOGMAXLINES(int32_t n);
RUNGCORE_API int32_t GETLOGMAXLINES(void);
RUNGCORE_API void SETLOGENABLED(int32_t flag);
RUNGCORE_API int32_t GETLOGENABLED(void);
/* Start time and last-line time := now. */
RUNGCORE_API void RESETLOGTIMER(void);
/* "Log Is Running [ 45% Full]" or "Log Is Paused [ ...% Full]". */
RUNGCORE_API void SETLOGFORMCAPTION(void);
/* description: 1.. an index of the description texts, 0 a device without
   one, below 0 no device; event: a LogEvent code or 0; value: the position
   of event 5; withTimes non-zero appends the two times; time -1.0 is now. */
RUNGCORE_API void ADDLINETOLOG(int32_t description, int32_t event, int32_t value,
                               int32_t withTimes, float time);

/* The log's lines 1..count, read through the length-first buffer
   interface; GETLOGLINE copies at most size - 1 bytes and a zero and
   returns the bytes copied. */
RUNGCORE_API int32_t GETLOGLINECOUNT(void);
RUNGCORE_API int32_t GETLOGLINELENGTH(int32_t n);
RUNGCORE_API int32_t GETLOGLINE(int32_t n, char* buffer, int32_t size);
/* Empties the list (the window's Clear). */
RUNGCORE_API void CLEARLOGLINES(void);
/* Appends a line as it stands, whatever the capacity or the running flag
   (a log file read back into the window). */
RUNGCORE_API void APPENDLOGLINE(const char* line);
/* The caption last set, as above. */
RUNGCORE_API int32_t GETLOGFORMCAPTIONLENGTH(void);
RUNGCORE_API int32_t GETLOGFORMCAPTION(char* buffer, int32_t size);
