/*
 * KrRecipe: saves and loads sets of process variables as CSV or XML recipes.
 *
 * A program owns each instance, starts it as all zeros and calls its block once in every task cycle.
 * A pointer member refers to the program's own memory and may be null. `Internal` is the block's.
 * In an instance, the inputs stand before `StatusID`, and the BOOL inputs before `Active`.
 * Compiles as C and as C++.
 */
#pragma once

#include "Platform/IecTypes.h"

/** The values of `StatusID`. */
KR_ENUM(KrRecipeErrorEnum){
    krRECIPE_NO_ERROR = 0,
    krRECIPE_ERR_ACTIVATION = KR_STATUS(0xC0910001),
    krRECIPE_ERR_KRLINK_NULL = KR_STATUS(0xC0910002),
    krRECIPE_ERR_KRLINK_INVALID = KR_STATUS(0xC0910003),
    krRECIPE_ERR_KRLINK_CHANGED = KR_STATUS(0xC0910004),
    krRECIPE_ERR_KRLINK_CORRUPT = KR_STATUS(0xC0910005),
    krRECIPE_ERR_KRLINK_IN_USE = KR_STATUS(0xC0910006),
    krRECIPE_ERR_CONFIG_INVALID = KR_STATUS(0xC091000D),
    krRECIPE_ERR_SAVE_DATA = KR_STATUS(0xC0928001),
    krRECIPE_ERR_LOAD_DATA = KR_STATUS(0xC0928002),
    krRECIPE_ERR_INVALID_FILE_DEV = KR_STATUS(0xC0928003),
    krRECIPE_ERR_INVALID_FILE_NAME = KR_STATUS(0xC0928004),
    krRECIPE_ERR_CMD_IN_PROGRESS = KR_STATUS(0xC0928005),
    krRECIPE_WRN_SAVE_WITH_WARN = KR_STATUS(0x80928006),
    krRECIPE_WRN_LOAD_WITH_WARN = KR_STATUS(0x80928007),
    krRECIPE_ERR_SAVE_WITH_ERRORS = KR_STATUS(0xC0928008),
    krRECIPE_ERR_LOAD_WITH_ERRORS = KR_STATUS(0xC0928009),
    krRECIPE_ERR_MISSING_RECIPE = KR_STATUS(0xC092800A),
    krRECIPE_ERR_MISSING_KRFILE = KR_STATUS(0xC092800B),
    krRECIPE_ERR_INVALID_SORT_ORDER = KR_STATUS(0xC092800C),
    krRECIPE_WRN_MISSING_UICONNECT = KR_STATUS(0x8092800D),
    krRECIPE_ERR_INVALID_PV_NAME = KR_STATUS(0xC092800E),
    krRECIPE_ERR_INVALID_LOAD_TYPE = KR_STATUS(0xC092800F),
    krRECIPE_ERR_LISTING_FILES = KR_STATUS(0xC0928010),
    krRECIPE_ERR_PV_NAME_NULL = KR_STATUS(0xC0928011),
    krRECIPE_WRN_NO_PV_REGISTERED = KR_STATUS(0x80928012),
    krRECIPE_ERR_SYNC_SAVE_ACTIVE = KR_STATUS(0xC0928013),
    krRECIPE_ERR_DELETING_FILE = KR_STATUS(0xC0928014),
    krRECIPE_WRN_EMPTY_RECIPE = KR_STATUS(0x80928015),
    krRECIPE_INF_WAIT_RECIPE_FB = KR_STATUS(0x40928016),
    krRECIPE_ERR_RENAMING_FILE = KR_STATUS(0xC0928017),
    krRECIPE_WRN_NO_PV_FOUND = KR_STATUS(0x80928018),
};

KR_ENUM(KrRecipeXmlLoadEnum){
    krRECIPE_XML_LOAD_ALL = 0,
    krRECIPE_XML_LOAD_HEADER = 1,
};

KR_ENUM(KrRecipeCsvLoadEnum){
    krRECIPE_CSV_LOAD_ALL = 0,
    krRECIPE_CSV_LOAD_HEADER = 1,
};

KR_ENUM(KrRecipeUIStatusEnum){
    krRECIPE_UI_STATUS_IDLE = 0,   krRECIPE_UI_STATUS_LOAD = 1,    krRECIPE_UI_STATUS_SAVE = 2,
    krRECIPE_UI_STATUS_CREATE = 3, krRECIPE_UI_STATUS_REFRESH = 4, krRECIPE_UI_STATUS_NOTIFY = 5,
    krRECIPE_UI_STATUS_DELETE = 6, krRECIPE_UI_STATUS_RENAME = 7,  krRECIPE_UI_STATUS_ERROR = 99,
};

KR_ENUM(KrRecipeUISortOrderEnum){
    krRECIPE_UI_SORT_ASCENDING = 0,
    krRECIPE_UI_SORT_DESCENDING = 1,
    krRECIPE_UI_SORT_DATE_ASCENDING = 2,
    krRECIPE_UI_SORT_DATE_DESCENDING = 3,
};

KR_ENUM(KrRecipeUIMessageEnum){
    krRECIPE_UI_MSG_NONE = 0,           krRECIPE_UI_MSG_CONFIRM_LOAD = 1,
    krRECIPE_UI_MSG_CONFIRM_SAVE = 2,   krRECIPE_UI_MSG_CONFIRM_CREATE = 3,
    krRECIPE_UI_MSG_CONFIRM_DELETE = 4, krRECIPE_UI_MSG_CONFIRM_RENAME = 5,
};

KR_BEGIN_DATA

typedef struct KrRecipeStatusIDType {
    KrRecipeErrorEnum ID;
    KrComSeveritiesEnum Severity;
    uint16_t Code;
} KrRecipeStatusIDType;

typedef struct KrRecipeDiagType {
    KrRecipeStatusIDType StatusID;
} KrRecipeDiagType;

typedef struct KrRecipeInfoType {
    KrRecipeDiagType Diag;
} KrRecipeInfoType;

typedef struct KrRecipeHeaderType {
    char Name[101];
    char Description[256];
    char Version[21];
    KrDateAndTime DateTime;
} KrRecipeHeaderType;
typedef KrRecipeHeaderType KrRecipeXmlHeaderType;
typedef KrRecipeHeaderType KrRecipeCsvHeaderType;
typedef KrRecipeHeaderType KrRecipeUIHeaderType;

typedef struct KrRecipeXmlInfoType {
    uint32_t FileSize;    /**< Of the file last written or read, in bytes. */
    uint32_t PendingSync; /**< The parameter blocks that still hold the save. */
    KrRecipeDiagType Diag;
    char LastLoadedRecipe[256];
} KrRecipeXmlInfoType;

typedef struct KrRecipeCsvInfoType {
    uint32_t FileSize;    /**< Of the file last written or read, in bytes. */
    uint32_t PendingSync; /**< The parameter blocks that still hold the save. */
    char LastLoadedRecipe[256];
    KrRecipeDiagType Diag;
} KrRecipeCsvInfoType;

/** The commands that ask before they act. */
typedef struct KrRecipeUISetupConfirmType {
    KrBool RecipeLoad;
    KrBool RecipeSave;
    KrBool RecipeCreate;
    KrBool RecipeDelete;
    KrBool RecipeRename;
} KrRecipeUISetupConfirmType;

typedef struct KrRecipeUISetupType {
    uint16_t RecipeListSize;        /**< Lines on a page, 1 to 20. */
    uint8_t RecipeListScrollWindow; /**< The line at which the page scrolls. */
    KrRecipeUISetupConfirmType Confirmation;
    KrBool AutoLoadHeader; /**< Preview the header of the selected file. */
} KrRecipeUISetupType;

/** One page of the recipe files. */
typedef struct KrRecipeUIRecipeListType {
    char Names[20][256];
    uint16_t SelectedIndex;
    uint16_t MaxSelection;
    KrBool PageUp;
    KrBool PageDown;
    KrBool StepUp;
    KrBool StepDown;
    float RangeStart; /**< The scroll bar, in percent: 100 is the top of the list. */
    float RangeEnd;
    uint32_t Sizes[20];
    char LastModified[20][51];
} KrRecipeUIRecipeListType;

typedef struct KrRecipeUIRecipeType {
    KrRecipeUIRecipeListType List;
    KrBool Load;
    KrBool Save;
    char Filter[256]; /**< A pattern with * and ?. */
    KrRecipeUISortOrderEnum SortOrder;
    KrBool Refresh;
    KrBool UpdateNotification;
    KrBool Delete;
    KrBool Rename;
    char NewFileName[256];       /**< For `Rename`. */
    KrRecipeUIHeaderType Header; /**< Of the selected file. */
} KrRecipeUIRecipeType;

typedef struct KrRecipeUINewType {
    char FileName[256];
    KrBool Create;
} KrRecipeUINewType;

typedef struct KrRecipeUIMessageBoxType {
    uint16_t LayerStatus; /**< Bit 0: hidden. Bit 1: locked. */
    KrRecipeUIMessageEnum Type;
    KrBool Confirm;
    KrBool Cancel;
} KrRecipeUIMessageBoxType;

/** What an HMI reads and writes. The block resets each button that it takes up. */
typedef struct KrRecipeUIConnectType {
    KrRecipeUIStatusEnum Status;
    KrRecipeUIRecipeType Recipe;
    KrRecipeUINewType New;
    KrRecipeUIMessageBoxType MessageBox;
    uint16_t DefaultLayerStatus;
} KrRecipeUIConnectType;

KR_END_LAYOUT

/* The initialiser for the one structure that does not start as zeros. */
/* clang-format off */
#define KR_RECIPE_UI_SETUP_INITIAL {20, 1, {0, 0, 0, 0, 0}, 0}
/* clang-format on */

KR_BEGIN_INSTANCES

/** Saves the parameters of its link to an XML file, and loads them. */
typedef struct KrRecipeXmlInstance {
    KrComIdentType* KrLink;
    char const* DeviceName;
    char const* FileName;
    KrRecipeXmlHeaderType* Header; /**< Written with a save, filled by a load. */
    char const* Category;          /**< Null or empty takes every category. */
    KrRecipeXmlLoadEnum LoadType;
    int32_t StatusID;
    KrRecipeXmlInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Load;
    KrBool Save;
    KrBool UpdateNotification;
    KrBool Active;
    KrBool Error;
    KrBool CommandBusy;
    KrBool CommandDone;
} KrRecipeXmlInstance;
KR_API void KrRecipeXml(KrRecipeXmlInstance* instance);

/** Saves the parameters of its link to a CSV file, and loads them. */
typedef struct KrRecipeCsvInstance {
    KrComIdentType* KrLink;
    char const* DeviceName;
    char const* FileName;
    KrRecipeCsvHeaderType* Header; /**< Written with a save, filled by a load. */
    char const* Category;          /**< Null or empty takes every category. */
    KrRecipeCsvLoadEnum LoadType;
    int32_t StatusID;
    KrRecipeCsvInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Load;
    KrBool Save;
    KrBool UpdateNotification;
    KrBool Active;
    KrBool Error;
    KrBool CommandBusy;
    KrBool CommandDone;
} KrRecipeCsvInstance;
KR_API void KrRecipeCsv(KrRecipeCsvInstance* instance);

/** Makes a PV a parameter of its link's recipes. */
typedef struct KrRecipeRegParInstance {
    KrComIdentType* KrLink;
    char const* PVName;
    char const* Category;
    int32_t StatusID;
    KrRecipeInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
    KrBool UpdateNotification; /**< TRUE for one cycle when a recipe block asks for an update. */
} KrRecipeRegParInstance;
KR_API void KrRecipeRegPar(KrRecipeRegParInstance* instance);

/** As KrRecipeRegPar, and holds each save until the program confirms it. */
typedef struct KrRecipeRegParSyncInstance {
    KrComIdentType* KrLink;
    char const* PVName;
    char const* Category;
    int32_t StatusID;
    KrRecipeInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool ConfirmSave;
    KrBool Active;
    KrBool Error;
    KrBool UpdateNotification; /**< TRUE for one cycle when a recipe block asks for an update. */
    KrBool SaveNotification;   /**< A save waits for a rising `ConfirmSave`. */
} KrRecipeRegParSyncInstance;
KR_API void KrRecipeRegParSync(KrRecipeRegParSyncInstance* instance);

/** Serves a recipe screen for the recipe block on its link. */
typedef struct KrRecipeUIInstance {
    KrComIdentType* KrLink;
    KrRecipeUISetupType UISetup; /**< Read when the block is enabled. */
    KrRecipeUIConnectType* UIConnect;
    int32_t StatusID;
    KrRecipeInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
} KrRecipeUIInstance;
KR_API void KrRecipeUI(KrRecipeUIInstance* instance);

KR_END_LAYOUT
