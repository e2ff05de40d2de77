#pragma once

// Code values shared by the engine and the program. They are compile-time
// constants; the numbers are stored in diagram files and must not change.

/* ClassType: the type of a symbol class. 6, 11, 15, 16 and 17 have no meaning
   of their own in the engine (17 only supports sound). */
enum ClassType {
    CLASSTYPE_INACTIVE = 1,
    CLASSTYPE_SWITCH = 2,
    CLASSTYPE_HORN = 3,
    CLASSTYPE_INDICATOR_LIGHT = 4,
    CLASSTYPE_COMMON_POINT = 5,
    CLASSTYPE_RELAY_COIL_A = 7,
    CLASSTYPE_RELAY_COIL_B = 8,
    CLASSTYPE_RELAY_COIL_C = 9,
    CLASSTYPE_CONTACT = 10,
    CLASSTYPE_SYSTEM_SYMBOL = 12,   /* rung-number symbols */
    CLASSTYPE_MISCELLANEOUS = 13,   /* contact-location symbols */
    CLASSTYPE_PUSHBUTTON_HEAD = 14,
    CLASSTYPE_SOUND_ONLY = 17,
    CLASSTYPE_MOTOR = 18,
    CLASSTYPE_MP_SWITCH_HEAD = 19,
    CLASSTYPE_COUNTER = 20
};

/* SymbolClass: the classes the engine tests by number (1..61). */
enum SymbolClass {
    CLASS_SWITCH_NC = 2,
    CLASS_SWITCH_NO = 3,
    CLASS_HORN = 4,
    CLASS_INDICATOR_LIGHT = 5,
    CLASS_COMMON_POINT = 6,
    CLASS_RELAY_STANDARD = 7,
    CLASS_RELAY_INTERVAL = 10,
    CLASS_RELAY_RECYCLING = 11,
    CLASS_RELAY_LATCHING = 13,
    CLASS_RELAY_ALTERNATING = 14,
    CLASS_RELAY_LATCHING_3WIRE = 15,
    CLASS_CONTACT_NC = 23,
    CLASS_CONTACT_NO = 24,
    CLASS_RUNG_NUMBER = 25,
    CLASS_CONTACT_LOCATIONS = 26,
    CLASS_MULTI_CONTACT_SWITCH = 27,
    CLASS_PUSHBUTTON_HEAD_A = 31,
    CLASS_PUSHBUTTON_HEAD_B = 32,
    CLASS_MOTOR_A = 35,
    CLASS_MOTOR_B = 36,
    CLASS_MP_HEAD_FIRST = 37,
    CLASS_MP_HEAD_LAST = 44,
    CLASS_COUNTER_STANDARD = 55,
    CLASS_COUNTER_UPDOWN = 56,
    CLASS_PUSH_TO_TEST_LIGHT = 58,
    CLASS_MULTI_WIRE_CONTACT_BLOCK = 60,
    CLASS_RELAY_STANDARD_4WIRE = 61,
    CLASS_LAST = 61
};

/* CellContent: the SymbolPtr of a cell; other positive values index LADSYMBOL. */
enum CellContent {
    CELL_EMPTY = 0,
    CELL_POWER_POINT = 1,
    CELL_XFMR_THREE_PHASE = 2,
    CELL_XFMR_CENTRE_TAPPED_SINGLE = 3,
    CELL_XFMR_CENTRE_TAPPED_DUAL = 4,
    CELL_XFMR_TWO_WIRE_SINGLE = 5,
    CELL_XFMR_TWO_WIRE_DUAL = 6,
    CELL_LINE = -1,
    CELL_XFMR_FIRST = -2,
    CELL_XFMR_LAST = -3,
    CELL_MULTICELL_COVERED = -4
};

/* DiagramFileCount: the counts of a diagram file's count table, numbered as
   the file numbers them (1..24); each is a 16-bit field, as is the number of
   cells the file stores. */
enum DiagramFileCount {
    FILECOUNT_POWER_POINTS = 1,
    FILECOUNT_TRANSFORMERS,
    FILECOUNT_DRAW_RANGES,
    FILECOUNT_DRAW_STEPS,
    FILECOUNT_SYMBOLS,
    FILECOUNT_ASSIGNMENT_CHILDREN,
    FILECOUNT_ASSIGNMENT_RANGES,
    FILECOUNT_COMMON_POINTS,
    FILECOUNT_COMMON_POINT_RANGES,
    FILECOUNT_SWITCH_GROUP_MEMBERS,
    FILECOUNT_SWITCH_GROUP_RANGES,
    FILECOUNT_DESCRIPTION_TEXTS,
    FILECOUNT_WIRE_ID_TEXTS,
    FILECOUNT_TERMINAL_ID_TEXTS,
    FILECOUNT_DRAWING_OBJECTS,
    FILECOUNT_DRAWING_TEXTS,
    FILECOUNT_FONT_NAMES,
    FILECOUNT_MULTICELL_SYMBOLS,
    FILECOUNT_MULTICELL_OBJECTS,
    FILECOUNT_MULTICELL_TEXTS,
    FILECOUNT_LEGEND_OBJECTS,
    FILECOUNT_LEGEND_TEXTS,
    FILECOUNT_LEGEND_FONT_NAMES,
    FILECOUNT_LEGEND_PICTURES,
    FILECOUNT_SLOTS = FILECOUNT_LEGEND_PICTURES
};

enum PowerSwitchState {
    POWER_OFF = 0,
    POWER_ON = 1,
    POWER_TRIPPED = 2,
    POWER_DISABLED = 3
};

/* DefectCode: the Defective byte; on a contact any non-zero value locks it. */
enum DefectCode {
    DEFECT_NONE = 0,
    DEFECT_CONTACT_LOCKED = 3,
    DEFECT_LOCKED_ROTOR = 4,
    DEFECT_OVERLOADED = 5,
    DEFECT_OPEN = 6,
    DEFECT_SHORTED = 7
};

/* CellStatusBit: bit numbers of a cell's Status word. */
enum CellStatusBit {
    STATUS_ENERGIZED = 0,
    STATUS_ACTIVATE_NC = 1,
    STATUS_DEACTIVATE_NC = 2,
    STATUS_ACTIVATE_NO = 3,
    STATUS_DEACTIVATE_NO = 4,
    STATUS_DELAYED_ACTIVATE_NC = 5,
    STATUS_DELAYED_DEACTIVATE_NC = 6,
    STATUS_DELAYED_ACTIVATE_NO = 7,
    STATUS_DELAYED_DEACTIVATE_NO = 8,
    STATUS_TIMING = 9,
    STATUS_RESET_REQUEST = 10, /* latching relays; interval cycle done */
    STATUS_COUNTER_RESET_SEEN = 11,
    STATUS_COUNTER_TRIPPED = 13,
    STATUS_COUNT_DOWN_SEEN = 14,
    STATUS_ALTERNATING_FORCE_SET = 15,
    STATUS_ALTERNATING_FORCE_RESET = 16
};

/* Motor status codes handed to the conversion library's SETMOTORSTATUSBITS. */
enum MotorStatusCode {
    MOTOR_RUN = 1,
    MOTOR_STOPPED = 2,
    MOTOR_LOAD_FAULT_REMOVED = 3,
    MOTOR_LOCK_REMOVED = 4,
    MOTOR_LOCKED = 5,
    MOTOR_LOADED = 6
};

enum PowerType {
    POWERTYPE_NONE = 0,
    POWERTYPE_SINGLE_PHASE_2WIRE = 1,
    POWERTYPE_SINGLE_PHASE_3WIRE = 2,
    POWERTYPE_THREE_PHASE = 3,
    POWERTYPE_XFMR_TWO_WIRE = 4,
    POWERTYPE_XFMR_CENTRE_TAPPED = 5,
    POWERTYPE_XFMR_THREE_PHASE = 6
};

enum TransformerWinding {
    WINDING_SINGLE = 0,
    WINDING_PARALLEL = 1,
    WINDING_SERIES = 2
};

/* Crossover kinds, the values of XOVER Selection. */
enum CrossoverKind {
    XOVER_JOIN = 0,
    XOVER_JOIN_DOT = 1,
    XOVER_JOG_HORIZONTAL = 2,
    XOVER_JOG_VERTICAL = 3,
    XOVER_GAP = 4,
    XOVER_JUNCTION_DOT = 5
};

/* Cell part codes shared by the hit test (1..11), the flow map (1, 7, 8, 9,
   12..17) and the cell-text kinds (2..6). */
enum CellPart {
    PART_SYMBOL_BODY = 1,
    PART_DESCRIPTION = 2,
    PART_LT_TERMINAL_ID = 3,
    PART_RB_TERMINAL_ID = 4,
    PART_LT_WIRE_ID = 5,
    PART_RB_WIRE_ID = 6,
    PART_LT_LINE_INNER = 7,
    PART_RB_LINE_INNER = 8,
    PART_CROSSOVER = 9,
    PART_POWER_POINT = 10,
    PART_XFMR = 11,
    PART_LT_LINE_OUTER = 12,
    PART_RB_LINE_OUTER = 13,
    PART_CONNECTION_1 = 14,
    PART_CONNECTION_2 = 15,
    PART_CONNECTION_3 = 16,
    PART_CONNECTION_4 = 17
};

enum FileKind {
    FILEKIND_LADDER_DIAGRAM = 1,
    FILEKIND_LAYOUT_FORMAT = 2,
    FILEKIND_SYMBOL_LIBRARY = 3,
    FILEKIND_LIBRARY_COPY = 4,
    FILEKIND_DIAGRAM_COPY = 5,
    FILEKIND_LEGEND = 6,
    FILEKIND_TEMPLATE = 7,
    FILEKIND_MULTICELL_DATA = 11,
    FILEKIND_LADDER_DIAGRAM_ALT = 101
};

enum DisplayIndex {
    DISPLAY_MAIN = 0,
    DISPLAY_SPLIT = 1,
    DISPLAY_REFERENCE = 2
};

enum Layer {
    LAYER_VERTICAL = 0,
    LAYER_HORIZONTAL = 1
};

enum DrawingObjectType {
    DOT_POINT = 1,
    DOT_LINE = 2,
    DOT_RECTANGLE = 3,
    DOT_FILLED_RECTANGLE = 4,
    DOT_ELLIPSE = 5,
    DOT_FILLED_ELLIPSE = 6,
    DOT_ARC = 7,
    DOT_ROUNDED_RECTANGLE = 8,
    DOT_FILLED_ROUNDED_RECTANGLE = 9,
    DOT_TEXT_BOX = 10,
    DOT_PICTURE = 13,
    DOT_PAGE_COUNT = 14,
    DOT_BOX = 15,
    DOT_FILLED_BOX = 16,
    DOT_CIRCLE = 17,
    DOT_FILLED_CIRCLE = 18,
    DOT_ROUNDED_BOX = 19,
    DOT_FILLED_ROUNDED_BOX = 20
};

enum DrawingObjectStatus {
    DOS_NONE = 0,
    DOS_SELECTED = 1,
    DOS_MULTI_SELECTED = 2,
    DOS_GROUP_CONTAINER = 4,
    DOS_RESIZING = 8,
    DOS_TEXT_EDITING = 16
};

/* Display bits of a symbol drawing step (a set bit hides the step). */
enum DrawStepDisplayBit {
    DRAWBIT_HIDE_EDIT = 0,
    DRAWBIT_HIDE_POWER_ON = 1,
    DRAWBIT_HIDE_PRINT = 2,
    DRAWBIT_NO_TURN = 3
};

/* Rotated bits of a cell. */
enum RotationBit {
    ROTBIT_OTHER_WAY = 0,
    ROTBIT_NO_TURN = 1,
    ROTBIT_MIRROR_A = 2,
    ROTBIT_MIRROR_B = 3
};

/* Text style bits (FONTOPTIONS FontOptions, drawing-object FontFlags). */
enum TextStyleBit {
    TEXTBIT_BOLD = 4,
    TEXTBIT_ITALIC = 5,
    TEXTBIT_UNDERLINE = 6
};
#define TEXTSTYLE_ALIGN_MASK 0x0F

/* Map values of the power-flow map. */
enum MapValue {
    MAP_OPEN = 0,
    MAP_CONDUCTING = 1,
    MAP_SPECIAL_A = 254,
    MAP_SPECIAL_B = 255
};

/* Constants fixed at start-up. */
#define RUNGCORE_VERSION 802
#define RUNGCORE_CHECK_VALUE 12345.54321f
#define RUNGCORE_RUN_LENGTH 2000
#define RUNGCORE_CAPTION "The Quellorvane"
#define RUNGCORE_ERROR_CAPTION "The Quellorvane [Error]"
#define RUNGCORE_REPAIR_CAPTION "The Quellorvane Error"
#define RUNGCORE_FILE_SIGNATURE "The Quellorvane Ladder Diagram File, by BXR Software"
#define RUNGCORE_FILE_VERSION 1.06f
