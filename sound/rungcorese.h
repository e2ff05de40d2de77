#pragma once

// librungcorese.so: the sound-effects library. Twenty sound channels, each
// loaded with one record of a sound-effect library file (.sel), played over
// OpenAL Soft. The engine and the program bind every routine by name.
//
// Conventions:
// - Numbers are int32; truth results are 1 / 0 unless a routine says else.
// - Texts inside records (library names, sound names, class lists) are
//   Windows-1252, fixed length, blank padded.
// - Path and folder arguments are file-system paths (UTF-8), zero terminated;
//   '\' is taken as a folder separator. A library path must name a file with
//   a bare ".sel" name inside one of the sound-library folders (the work
//   folder's "Sound Effect Libraries", then the data folder's shipped one);
//   anything else is refused.
// - Error texts come back in a caller buffer of the given size, always zero
//   terminated when the size is above 0; the result is the full length of
//   the text (0 = no error), so a call with size 0 asks for the length.
// - Channels are 1..20 (1 main breaker, 2 background, 3..20 symbols), sounds
//   of a channel 1..7. Other numbers do nothing and give 0.

#include <stdint.h>

#ifdef __cplusplus
#define RUNGCORESE_EXTERN_C extern "C"
#else
#define RUNGCORESE_EXTERN_C
#endif

#define RUNGCORESE_API RUNGCORESE_EXTERN_C __attribute__((visibility("default")))

#ifdef __cplusplus
#define RUNGCORESE_STATIC_ASSERT static_assert
#else
#define RUNGCORESE_STATIC_ASSERT _Static_assert
#endif
#define RUNGCORESE_CHECK_SIZE(T, n) RUNGCORESE_STATIC_ASSERT(sizeof(T) == (n), #T " size")
#define RUNGCORESE_CHECK_OFFSET(T, f, n) \
    RUNGCORESE_STATIC_ASSERT(__builtin_offsetof(T, f) == (n), #T "." #f " offset")

enum {
    SOUND_CHANNEL_COUNT = 20,
    SOUND_CHANNEL_MAIN_BREAKER = 1,
    SOUND_CHANNEL_BACKGROUND = 2,
    SOUNDS_PER_CHANNEL = 7,
    SOUND_LIBRARY_TYPE = 1,
    SOUND_VOLUME_SILENT = -10000, /* buffer volume, hundredths of a decibel */
    SOUND_VOLUME_FULL = 0
};

/* One sound channel; diagram files store these bytes as they are. */
typedef struct SOUNDEFFECTCHANNEL {
    int32_t Loaded;            /* non-zero while the channel's sounds are in memory */
    int32_t Volume;            /* percent 0..100, 100 when first assigned */
    char LibraryName[52];      /* bare file name with ".sel" */
    int32_t SoundIndex;        /* record of the library from 1; 0 none */
    char LoadedSoundName[52];  /* sound name of the loaded record */
    uint8_t Reserved[136];     /* carried unread */
    int32_t SupportedClasses[30]; /* class types of the loaded record, 0 after the last */
} SOUNDEFFECTCHANNEL;
RUNGCORESE_CHECK_SIZE(SOUNDEFFECTCHANNEL, 372);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, Loaded, 0);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, Volume, 4);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, LibraryName, 8);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, SoundIndex, 60);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, LoadedSoundName, 64);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, Reserved, 116);
RUNGCORESE_CHECK_OFFSET(SOUNDEFFECTCHANNEL, SupportedClasses, 252);

/* The 404-byte header of one record of a library file. */
typedef struct SOUNDLIBRARYRECORDHEADER {
    char SoundName[52];
    char ClassList[100];  /* class types separated by commas; "-1" main breaker, "-2" background */
    char Description[100];
    char Notes[100];
    char Reserved[52];
} SOUNDLIBRARYRECORDHEADER;
RUNGCORESE_CHECK_SIZE(SOUNDLIBRARYRECORDHEADER, 404);
RUNGCORESE_CHECK_OFFSET(SOUNDLIBRARYRECORDHEADER, ClassList, 52);
RUNGCORESE_CHECK_OFFSET(SOUNDLIBRARYRECORDHEADER, Description, 152);
RUNGCORESE_CHECK_OFFSET(SOUNDLIBRARYRECORDHEADER, Notes, 252);
RUNGCORESE_CHECK_OFFSET(SOUNDLIBRARYRECORDHEADER, Reserved, 352);

/* ------------------------------------------------------- sound system -- */

/* Starts the sound output: the default audio device, or, when there is none
   (or QUELLORVANE_SOUND_OUTPUT=memory), OpenAL's loopback device that renders
   into memory. 0 = started (also when already started), -1 = failed. The
   window handle is not needed and is ignored. */
RUNGCORESE_API int32_t INITSOUNDEFFECTS(int32_t mainWindow);
/* Stops everything and releases the output; channel records stay, with
   Loaded 0. */
RUNGCORESE_API void FREESOUNDEFFECTS(void);
/* Folder for extracted wave files. Accepted (1) only inside the work folder,
   created 0700 when missing; otherwise 0 and the work folder's Temp stays. */
RUNGCORESE_API int32_t SETDLLTEMPPATH(const char* folder);

/* Which output runs: 0 none, 1 an audio device, 2 the loopback device. */
RUNGCORESE_API int32_t GETSOUNDOUTPUTKIND(void);
/* Loopback only: mixes the next `frames` frames (44100 Hz, 16-bit stereo,
   interleaved) into `stereoSamples` (2 x frames values; null discards them),
   which moves every playing sound on. Gives the frames rendered (0 when the
   output is not the loopback device). */
RUNGCORESE_API int32_t RENDERSOUNDFRAMES(int32_t frames, int16_t* stereoSamples);
enum { SOUND_LOOPBACK_RATE = 44100 };
/* Loopback only: samples that the renders since the output started mixed
   beyond full scale and had to clip. Both outputs run OpenAL's output
   limiter, which keeps a loud mix within full scale, so this stays 0. */
RUNGCORESE_API int32_t GETSOUNDSAMPLESBEYONDFULLSCALE(void);

/* ----------------------------------------------------------- channels -- */

/* 0: channels with a sound assigned that are not loaded yet; any other
   value: channels with a sound assigned. */
RUNGCORESE_API int32_t GETTOTALCHANNELSUSED(int32_t mode);
/* Loads the channel's record (LibraryName, SoundIndex) from the library in
   `librariesFolder`, which must be one of the sound-library folders (the
   name is looked for there first, then in the other one); sets Loaded,
   LoadedSoundName, SupportedClasses and the volume from Volume. Result:
   error text length (0 = loaded). libraryType must be 1. */
RUNGCORESE_API int32_t LOADSOUNDEFFECTCHANNEL(const char* librariesFolder, int32_t channel,
                                              int32_t libraryType, char* errorText,
                                              int32_t errorTextSize);
/* Frees the channel's sounds and zeroes its record. */
RUNGCORESE_API int32_t CLEARSOUNDEFFECTCHANNEL(int32_t channel);
/* Clears all twenty channels (the argument is not used). */
RUNGCORESE_API int32_t CLEARALLSOUNDEFFECTCHANNELS(int32_t reserved);
/* Whole-record copies. A record stored with Loaded 0, or naming another
   library or sound than the one in memory, frees the channel's sounds; Loaded
   is kept only while the named sounds really are in memory. */
RUNGCORESE_API int32_t GETSOUNDEFFECTCHANNELSTRUCTURE(int32_t channel,
                                                      SOUNDEFFECTCHANNEL* record);
RUNGCORESE_API int32_t SETSOUNDEFFECTCHANNELSTRUCTURE(int32_t channel,
                                                      const SOUNDEFFECTCHANNEL* record);
/* Sets the record's SupportedClasses (the caller's copy; no channel is
   touched) to the class list of the library record it names, looked up in
   `librariesFolder` as LOADSOUNDEFFECTCHANNEL looks it up. For a caller that
   gives a channel another sound: a record read back from a diagram keeps the
   classes it was stored with. 1 = read; 0 = none (no sound named, or its
   record cannot be read). */
RUNGCORESE_API int32_t READCHANNELSUPPORTEDCLASSES(const char* librariesFolder,
                                                   SOUNDEFFECTCHANNEL* record);

/* ------------------------------------------------------------- volume -- */

/* Slider percent 0..100 (clamped) to a buffer volume in hundredths of a
   decibel: 100 -> 0 (full), 0 -> -10000 (silent), between them
   4000 x log10(percent / 100), so the gain is (percent / 100) squared. */
RUNGCORESE_API int32_t GETBUFFERVOLUMEVALUEFROMINDEX(int32_t percent);
/* Sets a channel's buffer volume (clamped to -10000..0); gain is
   10^(volume / 2000), -10000 is silence. */
RUNGCORESE_API int32_t SETCHANNELVOLUME(int32_t channel, int32_t bufferVolume);

/* ----------------------------------------------------------- playback -- */

/* Plays sound 1..7 of a loaded channel from a byte offset into its sample
   data (rounded down to a whole frame; below 0 starts at 0; at or past the
   end a looping sound wraps, another one does not play). Restarts a sound
   that is already playing. 1 = playing, 0 = nothing done.
   A start part-way fades in over OpenAL's first mix instead of beginning
   with a step; so does a loop started at 0, which starts one frame in.
   On a channel whose record serves motors (class type 18), a start (sound 1,
   or 4 overloaded) runs on into its run loop (2, or 5) without a gap; a
   start of that loop from byte 0 while it runs on takes it over where it
   is, and any other start of the channel ends a run-on no one took over. */
RUNGCORESE_API int32_t STARTSOUND(int32_t channel, int32_t sound, int32_t startByte);
/* Stops at once for the caller (status and position 0, free to start
   again); what the sound played fades out over 5 ms instead of being cut,
   as does a sound that STARTSOUND restarts. */
RUNGCORESE_API int32_t STOPSOUND(int32_t channel, int32_t sound);
/* Every channel falls silent (the argument is not used). */
RUNGCORESE_API int32_t STOPALLSOUNDS(int32_t reserved);
/* Play position in bytes of sample data; 0 when not playing. */
RUNGCORESE_API int32_t GETSOUNDPOSITION(int32_t channel, int32_t sound);
/* Length of the sound's sample data in bytes; 0 when not loaded. */
RUNGCORESE_API int32_t GETCHANNELBUFFERBYTES(int32_t channel, int32_t sound);
/* 0 not playing, 1 playing, 5 playing and looping. */
RUNGCORESE_API int32_t GETSOUNDSTATUS(int32_t channel, int32_t sound);
enum { SOUND_STATUS_PLAYING = 1, SOUND_STATUS_LOOPING = 4 };

/* Every STARTSOUND, STOPSOUND and STOPALLSOUNDS call is reported to the hook,
   if one is set, before it acts, whether or not sound is running; tests of
   the simulation record them. Null removes the hook. */
enum { SOUND_EVENT_START = 1, SOUND_EVENT_STOP = 2, SOUND_EVENT_STOP_ALL = 3 };
typedef void (*SoundEventHook)(void* context, int32_t event, int32_t channel, int32_t sound,
                               int32_t startByte);
RUNGCORESE_API void SETSOUNDEVENTHOOK(SoundEventHook hook, void* context);

/* ---------------------------------------------------------- libraries -- */

/* The file's first int32 (1 = sound-effect library); 0 when it cannot be
   read or the path is refused. */
RUNGCORESE_API int32_t GETLIBRARYTYPE(const char* libraryPath);
/* Copies record `record`'s 404-byte header. Result: error text length. */
RUNGCORESE_API int32_t GETLIBRARYRECORDHEADER(const char* libraryPath, int32_t libraryType,
                                              int32_t record, SOUNDLIBRARYRECORDHEADER* header,
                                              char* errorText, int32_t errorTextSize);
/* Number of sounds in the record; -1 when the library, the record or one of
   its sounds is bad. */
RUNGCORESE_API int32_t GETTOTALWAVFILESINRECORD(const char* libraryPath, int32_t record);
/* Writes sound `sound` of the record as a wave file named `waveFileName` (a
   bare name) into the temporary folder (SETDLLTEMPPATH). The outputs, each
   optional, receive the file's size in bytes, its sample rate and its length
   in milliseconds. 1 = written, 0 = not. */
RUNGCORESE_API int32_t EXTRACTWAVFILEFROMLIBRARY(const char* libraryPath, int32_t libraryType,
                                                 int32_t record, int32_t sound,
                                                 const char* waveFileName, int32_t* fileBytes,
                                                 int32_t* samplesPerSecond, int32_t* milliseconds);
/* Plays one sound of a library record once, from memory, and returns when it
   has finished (a preview; loops play once). 1 = played, 0 = not. */
RUNGCORESE_API int32_t PLAYSOUNDPREVIEW(const char* libraryPath, int32_t libraryType,
                                        int32_t record, int32_t sound);
/* Starts one sound of a library record once, at full volume, on the sound
   output, and returns at once; a preview still playing is ended first. The
   output, when given, receives the sound's length in milliseconds. 1 =
   playing, 0 = not (no output started, or a bad library, record or sound).
   On the loopback device the preview moves on as frames are rendered. */
RUNGCORESE_API int32_t STARTSOUNDPREVIEW(const char* libraryPath, int32_t libraryType,
                                         int32_t record, int32_t sound, int32_t* milliseconds);
/* 1 while the preview plays, 0 once it has ended or was stopped. */
RUNGCORESE_API int32_t GETSOUNDPREVIEWSTATUS(void);
/* Ends the preview at once (1). */
RUNGCORESE_API int32_t STOPSOUNDPREVIEW(void);
/* 1 when a class type of `classList` (comma separated) is one of the
   record's; an empty list asks for nothing and is served by any record.
   0 otherwise, also for a missing library or record. */
RUNGCORESE_API int32_t SOUNDSUPPORTSSYMBOLCLASS(const char* classList, const char* libraryPath,
                                                int32_t libraryType, int32_t record);
/* The class types that symbol channels 3..20 can serve, comma separated.
   Result: the text's length. */
RUNGCORESE_API int32_t GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(char* buffer, int32_t bufferSize);
