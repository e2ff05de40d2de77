#pragma once

// Saving and loading the diagram the engine holds. File names are used as
// given. Texts 1..3 travel with the file (the program passes the diagram's
// description, an empty text and its legend flag); on loading they come back
// trimmed in buffers of at least 51 bytes.

#include "engine/rungcore/api.h"
#include "engine/rungcore/enums.h"

/* Writes a version 1.06 file through a temporary file renamed over the
   target, so a failure leaves the old file whole. errorCode is written only
   on failure, with the run-time error number (6 when the diagram does not fit
   the file's fields). */
RUNGCORE_API void SAVEDIAGRAM(int32_t* errorCode, const char* fileName, const char* text1,
                              const char* text2, const char* text3);

/* Reads a file of version 1.0 to 1.06 (opened read-only) and replaces the
   engine's diagram only when it was read completely. Result: the file's
   version, 1.0 for the DOS version's file, 1.01 for a file the program
   converts itself, 0 on failure. errorCode (written only then): 1 cancelled
   or damaged, 2 not a diagram, 3 no size, 4 missing or empty, 5 newer
   version, 6 version 1.02. */
RUNGCORE_API float LOADDIAGRAM(int32_t* errorCode, char* fileName, char* text1, char* text2,
                               char* text3);

/* The same for a file the program wrote of the diagram it holds (an undo
   or redo snapshot): the drawing objects keep the anchors the file holds
   rather than having them worked out again from their corners, so the
   diagram comes back byte for byte as it was written. */
RUNGCORE_API float LOADDIAGRAMASWRITTEN(int32_t* errorCode, char* fileName, char* text1, char* text2,
                                        char* text3);

/* The bytes SAVEDIAGRAM would write now, with the same texts, taken without
   changing the diagram and held by the engine until released: the held
   file's number (1 or more). A diagram that cannot be written (a picture
   not read, too large for the file's fields) is held as that failure. */
RUNGCORE_API int32_t HOLDDIAGRAMFILEBYTES(const char* text1, const char* text2, const char* text3);
/* The bytes an edit is judged by, held the same way: the save's bytes with
   what is selected left out (the cells' highlight, the drawing objects'
   status, the group's box). A diagram that cannot be written is held with
   bytes that still tell it apart from another, and its failure (see
   HELDDIAGRAMFILEPROBLEM); it is written only where it has none. */
RUNGCORE_API int32_t HOLDDIAGRAMFILEBYTESFOREDIT(const char* text1, const char* text2, const char* text3);
/* -1 when both held files have bytes of the same kind and they are the
   same, else 0 (a save's file held as a failure has none). */
RUNGCORE_API int32_t SAMEDIAGRAMFILEBYTES(int32_t first, int32_t second);
/* 0 when the held file can be written, else the run-time error that keeps
   it from being written, with what stands in the way, in words that name it
   (a picture file that cannot be read, a text too long for the file), in
   `text` (zero-terminated, cut to `size`); an unknown number gives 52. */
RUNGCORE_API int32_t HELDDIAGRAMFILEPROBLEM(int32_t held, char* text, int32_t size);
/* Writes a held file as SAVEDIAGRAM writes one (the same checks, questions
   and messages, a held failure told as the save tells it); errorCode is
   written only on failure. */
RUNGCORE_API void SAVEHELDDIAGRAMFILEBYTES(int32_t* errorCode, const char* fileName, int32_t held);
RUNGCORE_API void RELEASEDIAGRAMFILEBYTES(int32_t held);

/* What an edit would bring that a diagram file counts in 16-bit fields: the
   elements it adds to each count of the file's table (Counts[FILECOUNT_...]),
   the cells it fills that were empty, and the length of its longest text. */
typedef struct DIAGRAMFILEGROWTH {
    int32_t Counts[FILECOUNT_SLOTS + 1];
    int32_t Cells;
    int32_t LongestText;
} DIAGRAMFILEGROWTH;
/* 0 when the diagram with `growth` added could still be written as a file,
   judged by the save's own limits from the counts the diagram has (no file
   is composed); else 6, with what it would then hold that a file cannot, in
   the save's words ("more than 32767 descriptions"), in `text`
   (zero-terminated, cut to `size`). Only what the growth adds to is judged. */
RUNGCORE_API int32_t DIAGRAMFILEROOMFOR(const DIAGRAMFILEGROWTH* growth, char* text, int32_t size);
