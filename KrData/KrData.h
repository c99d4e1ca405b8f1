/*
 * KrData: records process variables into rotating CSV files or PDF reports.
 *
 * A program owns each instance, starts it as all zeros and calls its block once in every task cycle.
 * A pointer member refers to the program's own memory and may be null. `Internal` is the block's.
 * In an instance, the inputs stand before `StatusID`, and the BOOL inputs before `Active`.
 * Compiles as C and as C++.
 */
#pragma once

#include "Platform/IecTypes.h"

/** The values of `StatusID`. */
KR_ENUM(KrDataErrorEnum){
    krDATA_NO_ERROR = 0,
    krDATA_ERR_ACTIVATION = KR_STATUS(0xC0910001),
    krDATA_ERR_KRLINK_NULL = KR_STATUS(0xC0910002),
    krDATA_ERR_KRLINK_INVALID = KR_STATUS(0xC0910003),
    krDATA_ERR_KRLINK_CHANGED = KR_STATUS(0xC0910004),
    krDATA_ERR_KRLINK_CORRUPT = KR_STATUS(0xC0910005),
    krDATA_ERR_KRLINK_IN_USE = KR_STATUS(0xC0910006),
    krDATA_ERR_CONFIG_NULL = KR_STATUS(0xC0910008),
    krDATA_ERR_CONFIG_NO_PV = KR_STATUS(0xC0910009),
    krDATA_ERR_CONFIG_LOAD = KR_STATUS(0xC091000A),
    krDATA_WRN_CONFIG_LOAD = KR_STATUS(0x8091000B),
    krDATA_ERR_CONFIG_SAVE = KR_STATUS(0xC091000C),
    krDATA_ERR_CONFIG_INVALID = KR_STATUS(0xC091000D),
    krDATA_ERR_REGISTERING_PV = KR_STATUS(0xC092C000),
    krDATA_ERR_NO_PV_REGISTERED = KR_STATUS(0xC092C001),
    krDATA_ERR_INVALID_PV_NAME = KR_STATUS(0xC092C002),
    krDATA_ERR_PV_NAME_NULL = KR_STATUS(0xC092C003),
    krDATA_ERR_PV_REGISTERED = KR_STATUS(0xC092C004),
    krDATA_ERR_FILE_SYSTEM = KR_STATUS(0xC092C005),
    krDATA_WRN_SAMPLING_TIME = KR_STATUS(0x8092C006),
    krDATA_ERR_INVALID_FILE_DEV = KR_STATUS(0xC092C007),
    krDATA_ERR_DATAREC_NOT_FOUND = KR_STATUS(0xC092C008),
    krDATA_WRN_SAVE_INTERVAL = KR_STATUS(0x8092C009),
    krDATA_ERR_RECORD_FAILURE = KR_STATUS(0xC092C00A),
    krDATA_WRN_SAMPLING_TIME_MULTIP = KR_STATUS(0x8092C00B),
    krDATA_INF_WAIT_RECORDER_FB = KR_STATUS(0x4092C00C),
    krDATA_ERR_MISSING_UICONNECT = KR_STATUS(0xC092C00D),
    krDATA_WRN_TOO_MANY_FILENAMES = KR_STATUS(0x8092C00E),
    krDATA_ERR_INVALID_LIMITS = KR_STATUS(0xC092C011),
};

KR_ENUM(KrDataRecordModeEnum){
    krDATA_RECORD_MODE_TIME = 0,          krDATA_RECORD_MODE_TRIGGER = 1,
    krDATA_RECORD_MODE_VALUE = 2,         krDATA_RECORD_MODE_TIME_TRIGGER = 3,
    krDATA_RECORD_MODE_TIME_VALUE = 4,    krDATA_RECORD_MODE_TRIGGER_VALUE = 5,
    krDATA_RECORD_MODE_TIME_TRIG_VAL = 6,
};

KR_ENUM(KrDataFileTypeEnum){
    krDATA_FILE_TYPE_CSV = 0,
    krDATA_FILE_TYPE_PDF = 1,
};

KR_ENUM(KrDataFontTypeEnum){
    krDATA_FONT_COURIER = 0,    krDATA_FONT_HELVETICA = 1, krDATA_FONT_TIMESROMAN = 2, krDATA_FONT_SIMSUN = 3,
    krDATA_FONT_SIMHEI = 4,     krDATA_FONT_MINGLIU = 5,   krDATA_FONT_MINCYO = 6,     krDATA_FONT_GOTHIC = 7,
    krDATA_FONT_PMINCYO = 8,    krDATA_FONT_PGOTHIC = 9,   krDATA_FONT_DOTUMCHE = 10,  krDATA_FONT_DOTUM = 11,
    krDATA_FONT_BATANGCHE = 12, krDATA_FONT_BATANG = 13,
};

KR_ENUM(KrDataPageFormatEnum){
    krDATA_PAGE_FORMAT_UNDEFINED = 0, krDATA_PAGE_FORMAT_LETTER = 1, krDATA_PAGE_FORMAT_LEGAL = 2,
    krDATA_PAGE_FORMAT_A3 = 3,        krDATA_PAGE_FORMAT_A4 = 4,     krDATA_PAGE_FORMAT_A5 = 5,
    krDATA_PAGE_FORMAT_B4 = 6,        krDATA_PAGE_FORMAT_B5 = 7,
};

KR_ENUM(KrDataPageDirectionEnum){
    krDATA_PAGE_DIRECTION_UNDEFINED = 0,
    krDATA_PAGE_DIRECTION_PORTRAIT = 1,
    krDATA_PAGE_DIRECTION_LANDSCAPE = 2,
};

KR_ENUM(KrDataPageMarginEnum){
    krDATA_PAGE_MARGIN_NORMAL = 0,
    krDATA_PAGE_MARGIN_NARROW = 1,
    krDATA_PAGE_MARGIN_MODERATE = 2,
    krDATA_PAGE_MARGIN_WIDE = 3,
};

KR_ENUM(KrDataConfigHeaderTypeEnum){
    krDATA_HEADER_STANDARD = 0,
    krDATA_HEADER_USER_DEFINED = 1,
};

KR_ENUM(KrDataUIStatusEnum){
    krDATA_UI_STATUS_IDLE = 0,
    krDATA_UI_STATUS_REFRESH = 1,
    krDATA_UI_STATUS_ERROR = 99,
};

KR_ENUM(KrDataPVItemLimitEnum){
    krDATA_NO_LIMITS_CONFIGURED = 0,
    krDATA_WITHIN_LIMITS = 1,
    krDATA_UPPER_LIMIT_VIOLATED = 2,
    krDATA_LOWER_LIMIT_VIOLATED = 3,
};

KR_BEGIN_DATA

typedef struct KrDataStatusIDType {
    KrDataErrorEnum ID;
    KrComSeveritiesEnum Severity;
    uint16_t Code;
} KrDataStatusIDType;

typedef struct KrDataDiagType {
    KrDataStatusIDType StatusID;
} KrDataDiagType;

typedef struct KrDataInfoType {
    KrDataDiagType Diag;
} KrDataInfoType;

/** The two lines at the head of each record file. */
typedef struct KrDataRecorderHeaderType {
    char Name[101];
    char Description[256];
} KrDataRecorderHeaderType;

typedef struct KrDataRecorderInfoType {
    uint16_t FileCount;
    char CurrentFileName[51];
    uint32_t CurrentFileSize;   /**< In KiB. */
    uint16_t CurrentBufferSize; /**< The part in use, in KiB. */
    uint16_t RegisteredPVCount;
    uint32_t TotalSamples;
    KrBool ValueOutsideLimits;
    KrDataDiagType Diag;
} KrDataRecorderInfoType;

typedef struct KrDataConfigHeaderRowType {
    char Text[101]; /**< {::name} stands for the value of a PV. */
    KrBool HorizontalRule;
} KrDataConfigHeaderRowType;

/** The page header of a PDF report. */
typedef struct KrDataConfigHeaderType {
    KrDataConfigHeaderTypeEnum Type;
    char Title[101];
    char Icon[101];
    KrDataConfigHeaderRowType Row[20]; /**< Up to the first empty text. */
} KrDataConfigHeaderType;

typedef struct KrDataFormatType {
    KrDataFileTypeEnum FileType;
    KrDataFontTypeEnum Font;
    char Language[21];
    KrDataPageFormatEnum PageFormat;
    KrDataPageDirectionEnum PageDirection;
    KrDataPageMarginEnum PageMargin;
    char OwnerPassword[51];
    char UserPassword[51];
    KrBool AllowPrint;
    KrBool AllowCopy;
    KrBool AllowEdit;
    KrDataConfigHeaderType Header;
} KrDataFormatType;

typedef struct KrDataRecorderConfigType {
    uint16_t MaxNumberOfFiles;
    uint32_t MaxFileSize; /**< In KiB. */
    uint16_t DecimalDigits;
    KrTime SaveInterval;
    uint16_t BufferSize; /**< In KiB. */
    KrBool PowerFailSafe;
    char FileNamePattern[51];
    char TimeStampPattern[51];
    char ColumnSeparator[2];
    char DecimalMark[2];
    KrBool AutoSave;
    KrBool OverwriteOldestFile;
    KrBool SaveInitialValues;
    KrDataFormatType Format;
} KrDataRecorderConfigType;
typedef struct KrDataTableUISetupType {
    uint16_t ValueListSize;
    uint8_t ValueListScrollWindow;
    uint16_t PVListSize;
    uint8_t PVListScrollWindow;
} KrDataTableUISetupType;

typedef struct KrDataTableUIPVItemType {
    char Name[101];
    char Description[51];
    uint16_t DescriptionIndex;
    char Unit[21];
    double Value[20];
    KrDataPVItemLimitEnum LimitMonitor[20];
} KrDataTableUIPVItemType;

typedef struct KrDataTableType {
    KrDataTableUIPVItemType PV[10];
    uint32_t Index[20]; /**< The running number of each row's sample. */
    char TimeStamp[20][51];
    KrBool StepUp;
    KrBool PageUp;
    KrBool StepDown;
    KrBool PageDown;
    KrBool StepLeft;
    KrBool PageLeft;
    KrBool StepRight;
    KrBool PageRight;
    float RangeStartRows;
    float RangeEndRows;
    float RangeStartColumns;
    float RangeEndColumns;
} KrDataTableType;

/** What an HMI reads and writes. The block resets each button that it takes up. */
typedef struct KrDataTableUIConnectType {
    KrDataTableType Table;
    KrDataUIStatusEnum Status;
    KrBool AutoRefresh; /**< A program sets it at first. */
    KrBool Refresh;
} KrDataTableUIConnectType;

typedef struct KrDataStatisticsUISetupType {
    uint16_t PVListSize;
    uint8_t PVListScrollWindow;
} KrDataStatisticsUISetupType;

typedef struct KrDataStatisticsUIPVItemType {
    char Name[101];
    char Description[51];
    char Unit[21];
    double Minimum;
    double Maximum;
    double Mean;
    double Range;
    double StandardDeviation;
    uint16_t DescriptionIndex;
} KrDataStatisticsUIPVItemType;

typedef struct KrDataStatisticsUITableType {
    KrDataStatisticsUIPVItemType Data[20];
    KrBool StepLeft;
    KrBool PageLeft;
    KrBool StepRight;
    KrBool PageRight;
    float RangeStart;
    float RangeEnd;
} KrDataStatisticsUITableType;

typedef struct KrDataStatisticsUIConnectType {
    KrDataStatisticsUITableType Table;
    KrDataUIStatusEnum Status;
} KrDataStatisticsUIConnectType;

KR_END_LAYOUT

/* Initialisers for the structures that do not start as zeros. */
/* clang-format off */
#define KR_DATA_RECORDER_CONFIG_INITIAL                                                                      \
    {1, 1000, 2, 10000, 100, 1, "Datalog_%Y_%m_%d_%H_%M_%S.csv", "%Y %m %d %H:%M:%S:%L", ";", ",", 1, 0, 0,  \
     {krDATA_FILE_TYPE_CSV, krDATA_FONT_COURIER, "", krDATA_PAGE_FORMAT_A4, krDATA_PAGE_DIRECTION_PORTRAIT,  \
      krDATA_PAGE_MARGIN_NORMAL, "", "", 0, 0, 0, {krDATA_HEADER_STANDARD, "", "", {{"", 0}}}}}
#define KR_DATA_TABLE_UI_SETUP_INITIAL {20, 1, 10, 1}
#define KR_DATA_STATISTICS_UI_SETUP_INITIAL {10, 1}
/* clang-format on */

KR_BEGIN_INSTANCES

/** Samples the PVs registered on its link and writes them to a file device. */
typedef struct KrDataRecorderInstance {
    KrComIdentType* KrLink;
    KrDataRecorderHeaderType* Header;
    char const* DeviceName;
    KrTime SamplingTime;             /**< The block writes back the period in force. */
    KrDataRecordModeEnum RecordMode; /**< Taken when `Record` rises. */
    int32_t StatusID;
    KrDataRecorderInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Record; /**< Set it once the block is active: activation resets it. */
    KrBool Trigger;
    KrBool SnapShot; /**< Exports the rows in the buffer. */
    KrBool Active;
    KrBool Error;
    KrBool CommandBusy;
    KrBool Recording;
    KrBool RecordDone; /**< The last allowed file is full. */
    KrBool SnapShotDone;
} KrDataRecorderInstance;
KR_API void KrDataRecorder(KrDataRecorderInstance* instance);

/** Copies the configuration of its link's recorder to and from a PV. */
typedef struct KrDataRecorderConfigInstance {
    KrComIdentType* KrLink;
    KrDataRecorderConfigType* Configuration;
    int32_t StatusID;
    KrDataInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Load;
    KrBool Save;
    KrBool Active;
    KrBool Error;
    KrBool CommandBusy;
    KrBool CommandDone;
} KrDataRecorderConfigInstance;
KR_API void KrDataRecorderConfig(KrDataRecorderConfigInstance* instance);

/** Has the recorder on its link record a PV. */
typedef struct KrDataRegParInstance {
    KrComIdentType* KrLink;
    char const* PVName;
    char const* Unit;
    char const* Description;
    float ScalingFactor; /**< 0 counts as 1. */
    int32_t StatusID;
    KrDataInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
} KrDataRegParInstance;
KR_API void KrDataRegPar(KrDataRegParInstance* instance);

/** As KrDataRegPar, and watches the PV's unscaled value against two limits. */
typedef struct KrDataRegParLimitsInstance {
    KrComIdentType* KrLink;
    char const* PVName;
    char const* Unit;
    char const* Description;
    float ScalingFactor; /**< 0 counts as 1. */
    double UpperLimit;
    double LowerLimit;
    int32_t StatusID;
    KrDataPVItemLimitEnum LimitStatus;
    KrDataInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
} KrDataRegParLimitsInstance;
KR_API void KrDataRegParLimits(KrDataRegParLimitsInstance* instance);

/** Serves a screen with the recorded values. */
typedef struct KrDataTableUIInstance {
    KrComIdentType* KrLink;
    KrDataTableUISetupType UISetup;
    KrDataTableUIConnectType* UIConnect;
    int32_t StatusID;
    KrDataInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
} KrDataTableUIInstance;
KR_API void KrDataTableUI(KrDataTableUIInstance* instance);

/** Serves a screen with the statistics of the recorded PVs. */
typedef struct KrDataStatisticsUIInstance {
    KrComIdentType* KrLink;
    KrDataStatisticsUISetupType UISetup;
    KrDataStatisticsUIConnectType* UIConnect;
    int32_t StatusID;
    KrDataInfoType Info;
    uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Active;
    KrBool Error;
} KrDataStatisticsUIInstance;
KR_API void KrDataStatisticsUI(KrDataStatisticsUIInstance* instance);

KR_END_LAYOUT
