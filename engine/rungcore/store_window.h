#pragma once

// Window, display and settings records of the engine. Window arguments are
// 0..2 for DISPLAY, SYMBOLSIZE and the window registration, 0..1 for the
// rest; an index outside its table reads 0 and ignores writes. The argument
// order differs between members and is part of the interface.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

RUNGCORE_API int32_t GETDLLVERSION(void);

RUNGCORE_API void SETDLLDISPLAYSTRUCTURE(const DISPLAY* display, int32_t window);
RUNGCORE_API void GETDLLDISPLAYSTRUCTURE(DISPLAY* display, int32_t window);
RUNGCORE_API void SETDLLSYMBOLSIZESTRUCTURE(const SYMBOLSIZE* size, int32_t window);
RUNGCORE_API void GETDLLSYMBOLSIZESTRUCTURE(SYMBOLSIZE* size, int32_t window);
RUNGCORE_API int32_t GETDISPLAYCELLSIZEX(int32_t window);
RUNGCORE_API int32_t GETDISPLAYCELLSIZEY(int32_t window);
RUNGCORE_API int32_t GETDISPLAYTOTALSIZEX(int32_t window);
RUNGCORE_API int32_t GETDISPLAYTOTALSIZEY(int32_t window);
RUNGCORE_API int32_t GETDISPLAYLEFTMARGIN(int32_t window);
RUNGCORE_API int32_t GETDISPLAYUPPERMARGIN(int32_t window);
RUNGCORE_API int32_t GETDISPLAYRIGHTMARGIN(int32_t window);
RUNGCORE_API int32_t GETDISPLAYLOWERMARGIN(int32_t window);
RUNGCORE_API int32_t GETDISPLAYOVERLAPSIZE(int32_t window);
RUNGCORE_API int32_t GETSYMBOLSIZE(int32_t window);
RUNGCORE_API int32_t GETSYMBOLHORIZLINE(int32_t window);
RUNGCORE_API int32_t GETSYMBOLVERTLINE(int32_t window);

RUNGCORE_API void SETDLLDESCRIPTIONSTRUCTURE(int32_t window, const FONTOPTIONS* format);
RUNGCORE_API void SETDLLWIREIDSTRUCTURE(int32_t window, const FONTOPTIONS* format);
RUNGCORE_API void SETDLLTERMINALIDSTRUCTURE(int32_t window, const FONTOPTIONS* format);
RUNGCORE_API void GETDLLDESCRIPTIONSTRUCTURE(int32_t window, FONTOPTIONS* format);
RUNGCORE_API void GETDLLWIREIDSTRUCTURE(int32_t window, FONTOPTIONS* format);
RUNGCORE_API void GETDLLTERMINALIDSTRUCTURE(int32_t window, FONTOPTIONS* format);
RUNGCORE_API void SETDLLDESCRIPTIONZOOM100STRUCTURE(const FONTOPTIONS* format);
RUNGCORE_API void SETDLLWIREIDZOOM100STRUCTURE(const FONTOPTIONS* format);
RUNGCORE_API void SETDLLTERMINALIDZOOM100STRUCTURE(const FONTOPTIONS* format);
RUNGCORE_API void GETDLLDESCRIPTIONZOOM100STRUCTURE(FONTOPTIONS* format);
RUNGCORE_API void GETDLLWIREIDZOOM100STRUCTURE(FONTOPTIONS* format);
RUNGCORE_API void GETDLLTERMINALIDZOOM100STRUCTURE(FONTOPTIONS* format);

/* Scroll offsets keep their low 16 bits and read back sign-extended. */
RUNGCORE_API void SETDLLVSCROLLGLOBALS(int32_t value, int32_t window);
RUNGCORE_API void SETDLLHSCROLLGLOBALS(int32_t value, int32_t window);
RUNGCORE_API int32_t GETDLLVSCROLL(int32_t window);
RUNGCORE_API int32_t GETDLLHSCROLL(int32_t window);
RUNGCORE_API int32_t GETDLLDISPLAYSTARTSTOPRUNGSTART(int32_t window);
RUNGCORE_API int32_t GETDLLDISPLAYSTARTSTOPCOLSTART(int32_t window);

RUNGCORE_API void SETDLLDIAGRAMSIZESTRUCTURE(const DIAGRAMSIZE* size);
RUNGCORE_API void GETDLLDIAGRAMSIZESTRUCTURE(DIAGRAMSIZE* size);
RUNGCORE_API void GETDLLXOVERSTRUCTURE(XOVER* settings);

/* Window and back-buffer handles are ids of the platform's handle table. */
RUNGCORE_API void SETDLLPICTUREBOXARRAY(int32_t window, int32_t hDC, int32_t hWnd, int32_t width,
                                        int32_t height);
RUNGCORE_API void SETDLLBITMAPARRAY(int32_t window, const BITMAPOBJECT* buffer);
RUNGCORE_API void SIZEDLLBITMAPOBJECTARRAY(int32_t n);
RUNGCORE_API void SETDLLBITMAPOBJECTARRAY(int32_t slot, const BITMAPOBJECT* bitmap);
RUNGCORE_API void GETDLLBITMAPOBJECTARRAY(int32_t slot, BITMAPOBJECT* bitmap);
RUNGCORE_API int32_t GETUBBITMAPOBJECTARRAY(void);
RUNGCORE_API void DELETEBITMAPOBJECTBITMAP(int32_t slot);
RUNGCORE_API void DELETEALLBITMAPOBJECTBITMAPS(void);
RUNGCORE_API void SETDLLFORMATTEXTHWNDS(int32_t verticalCellEdit, int32_t horizontalCellEdit);

RUNGCORE_API void SETDLLQBCOLORS(int32_t index, int32_t rgb);
RUNGCORE_API int32_t GETQBCOLORINDEXFROMCOLOR(int32_t rgb);
RUNGCORE_API void SETDLLSCHEMEINFO(int32_t scheme, const SCHEMEINFO* info);
RUNGCORE_API int32_t GETSCHEMEBASICCOLORINDEXFROMCOLOR(int32_t rgb);

RUNGCORE_API void SETGLBDISPLAYGRIDLAYER(int32_t flag);
RUNGCORE_API void SETGLBDISPLAYDRAWINGLAYER(int32_t flag);
RUNGCORE_API void SETGLBDISPLAYGRIDLAYERLOCK(int32_t flag);
RUNGCORE_API void SETGLBDISPLAYDRAWINGLAYERLOCK(int32_t flag);

/* Op 2 reads the flag; any other op is stored as the flag and gives 0. */
RUNGCORE_API int32_t ACCESSDIAGRAMMODIFIEDFLAG(int32_t op);
RUNGCORE_API void SETAUTOSAVEDIAGRAMMODIFIEDFLAG(void);
RUNGCORE_API void RESETAUTOSAVEDIAGRAMMODIFIEDFLAG(void);
RUNGCORE_API int32_t GETAUTOSAVEDIAGRAMMODIFIEDFLAG(void);
/* An edit: both flags set, so the save question and the auto save see the
   same changes. Every edit of the diagram or legend marks it through here. */
RUNGCORE_API void MARKDIAGRAMMODIFIED(void);
/* Called at every mark, whatever the flags held, so the program can count
   each one where it is made (its own and those the engine's edits make).
   Kept apart from the host callbacks and the state LIBMAIN sets up again:
   a program set up anew or a host table replaced loses no mark. Null: no
   watch. */
typedef void (*DIAGRAMMARKWATCH)(void);
RUNGCORE_API void SETDIAGRAMMARKWATCH(DIAGRAMMARKWATCH watch);
RUNGCORE_API void SETLASTWINDOWUSEDINDEX(int32_t window);
RUNGCORE_API int32_t GETLASTWINDOWUSEDINDEX(void);
RUNGCORE_API void SETDLLSPLITSCREENTYPE(int32_t type);
RUNGCORE_API void SETRUNGNUMBERFONTSIZE(int32_t points);
RUNGCORE_API int32_t GETRUNGNUMBERFONTSIZE(void);
RUNGCORE_API void SETRUNGNUMBERJUSTIFICATION(int32_t value);
RUNGCORE_API int32_t GETRUNGNUMBERJUSTIFICATION(void);
RUNGCORE_API void SETDLLWORKPATH(const char* folder);

/* Polled input: what is down now, as the program's input state says.
   GETMOUSEBUTTON: 1 left, else 2 right, else 3 middle, else 0. */
RUNGCORE_API int32_t GETMOUSEBUTTON(void);
RUNGCORE_API int32_t GETESCKEY(void);
