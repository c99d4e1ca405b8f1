#include "KrData/Faceplates.h"

#include "JxCmp/Faceplate/Replies.h"
#include "KrData/KrData.h"

namespace kora::Faceplate::Iec {

KR_ENUMERATION(KrDataErrorEnum, KR_VALUE(krDATA_NO_ERROR), KR_VALUE(krDATA_ERR_ACTIVATION),
               KR_VALUE(krDATA_ERR_KRLINK_NULL), KR_VALUE(krDATA_ERR_KRLINK_INVALID),
               KR_VALUE(krDATA_ERR_KRLINK_CHANGED), KR_VALUE(krDATA_ERR_KRLINK_CORRUPT),
               KR_VALUE(krDATA_ERR_KRLINK_IN_USE), KR_VALUE(krDATA_ERR_CONFIG_NULL),
               KR_VALUE(krDATA_ERR_CONFIG_NO_PV), KR_VALUE(krDATA_ERR_CONFIG_LOAD),
               KR_VALUE(krDATA_WRN_CONFIG_LOAD), KR_VALUE(krDATA_ERR_CONFIG_SAVE),
               KR_VALUE(krDATA_ERR_CONFIG_INVALID), KR_VALUE(krDATA_ERR_REGISTERING_PV),
               KR_VALUE(krDATA_ERR_NO_PV_REGISTERED), KR_VALUE(krDATA_ERR_INVALID_PV_NAME),
               KR_VALUE(krDATA_ERR_PV_NAME_NULL), KR_VALUE(krDATA_ERR_PV_REGISTERED),
               KR_VALUE(krDATA_ERR_FILE_SYSTEM), KR_VALUE(krDATA_WRN_SAMPLING_TIME),
               KR_VALUE(krDATA_ERR_INVALID_FILE_DEV), KR_VALUE(krDATA_ERR_DATAREC_NOT_FOUND),
               KR_VALUE(krDATA_WRN_SAVE_INTERVAL), KR_VALUE(krDATA_ERR_RECORD_FAILURE),
               KR_VALUE(krDATA_WRN_SAMPLING_TIME_MULTIP), KR_VALUE(krDATA_INF_WAIT_RECORDER_FB),
               KR_VALUE(krDATA_ERR_MISSING_UICONNECT), KR_VALUE(krDATA_WRN_TOO_MANY_FILENAMES),
               KR_VALUE(krDATA_ERR_INVALID_LIMITS));
KR_ENUMERATION(KrDataRecordModeEnum, KR_VALUE(krDATA_RECORD_MODE_TIME), KR_VALUE(krDATA_RECORD_MODE_TRIGGER),
               KR_VALUE(krDATA_RECORD_MODE_VALUE), KR_VALUE(krDATA_RECORD_MODE_TIME_TRIGGER),
               KR_VALUE(krDATA_RECORD_MODE_TIME_VALUE), KR_VALUE(krDATA_RECORD_MODE_TRIGGER_VALUE),
               KR_VALUE(krDATA_RECORD_MODE_TIME_TRIG_VAL));
KR_ENUMERATION(KrDataFileTypeEnum, KR_VALUE(krDATA_FILE_TYPE_CSV), KR_VALUE(krDATA_FILE_TYPE_PDF));
// The faceplates know the last two fonts by numbers that are one lower than their values.
KR_ENUMERATION(KrDataFontTypeEnum, KR_VALUE(krDATA_FONT_COURIER), KR_VALUE(krDATA_FONT_HELVETICA),
               KR_VALUE(krDATA_FONT_TIMESROMAN), KR_VALUE(krDATA_FONT_SIMSUN), KR_VALUE(krDATA_FONT_SIMHEI),
               KR_VALUE(krDATA_FONT_MINGLIU), KR_VALUE(krDATA_FONT_MINCYO), KR_VALUE(krDATA_FONT_GOTHIC),
               KR_VALUE(krDATA_FONT_PMINCYO), KR_VALUE(krDATA_FONT_PGOTHIC), KR_VALUE(krDATA_FONT_DOTUMCHE),
               KR_VALUE(krDATA_FONT_DOTUM), Enumerator{"krDATA_FONT_BATANGCHE", 11},
               Enumerator{"krDATA_FONT_BATANG", 12});
KR_ENUMERATION(KrDataPageFormatEnum, KR_VALUE(krDATA_PAGE_FORMAT_UNDEFINED),
               KR_VALUE(krDATA_PAGE_FORMAT_LETTER), KR_VALUE(krDATA_PAGE_FORMAT_LEGAL),
               KR_VALUE(krDATA_PAGE_FORMAT_A3), KR_VALUE(krDATA_PAGE_FORMAT_A4),
               KR_VALUE(krDATA_PAGE_FORMAT_A5), KR_VALUE(krDATA_PAGE_FORMAT_B4),
               KR_VALUE(krDATA_PAGE_FORMAT_B5));
KR_ENUMERATION(KrDataPageDirectionEnum, KR_VALUE(krDATA_PAGE_DIRECTION_UNDEFINED),
               KR_VALUE(krDATA_PAGE_DIRECTION_PORTRAIT), KR_VALUE(krDATA_PAGE_DIRECTION_LANDSCAPE));
KR_ENUMERATION(KrDataPageMarginEnum, KR_VALUE(krDATA_PAGE_MARGIN_NORMAL), KR_VALUE(krDATA_PAGE_MARGIN_NARROW),
               KR_VALUE(krDATA_PAGE_MARGIN_MODERATE), KR_VALUE(krDATA_PAGE_MARGIN_WIDE));
KR_ENUMERATION(KrDataConfigHeaderTypeEnum, KR_VALUE(krDATA_HEADER_STANDARD),
               KR_VALUE(krDATA_HEADER_USER_DEFINED));
KR_ENUMERATION(KrDataUIStatusEnum, KR_VALUE(krDATA_UI_STATUS_IDLE), KR_VALUE(krDATA_UI_STATUS_REFRESH),
               KR_VALUE(krDATA_UI_STATUS_ERROR));
KR_ENUMERATION(KrDataPVItemLimitEnum, KR_VALUE(krDATA_NO_LIMITS_CONFIGURED), KR_VALUE(krDATA_WITHIN_LIMITS),
               KR_VALUE(krDATA_UPPER_LIMIT_VIOLATED), KR_VALUE(krDATA_LOWER_LIMIT_VIOLATED));

KR_STRUCTURE(KrDataStatusIDType, KR_MEMBER(ID, KrDataErrorEnum), KR_MEMBER(Severity, KrComSeveritiesEnum),
             KR_MEMBER(Code, UINT));
KR_STRUCTURE(KrDataDiagType, KR_MEMBER(StatusID, KrDataStatusIDType));
KR_STRUCTURE(KrDataInfoType, KR_MEMBER(Diag, KrDataDiagType));
KR_STRUCTURE(KrDataRecorderHeaderType, KR_MEMBER(Name, STRING), KR_MEMBER(Description, STRING));
KR_STRUCTURE(KrDataRecorderInfoType, KR_MEMBER(FileCount, UINT), KR_MEMBER(CurrentFileName, STRING),
             KR_MEMBER(CurrentFileSize, UDINT), KR_MEMBER(CurrentBufferSize, UINT),
             KR_MEMBER(RegisteredPVCount, UINT), KR_MEMBER(TotalSamples, UDINT),
             KR_MEMBER(ValueOutsideLimits, BOOL), KR_MEMBER(Diag, KrDataDiagType));
KR_STRUCTURE(KrDataConfigHeaderRowType, KR_MEMBER(Text, STRING), KR_MEMBER(HorizontalRule, BOOL));
KR_STRUCTURE(KrDataConfigHeaderType,
             KR_MEMBER(Type, KrDataConfigHeaderTypeEnum).initially("krDATA_HEADER_STANDARD"),
             KR_MEMBER(Title, STRING), KR_MEMBER(Icon, STRING), KR_MEMBER(Row, KrDataConfigHeaderRowType));
KR_STRUCTURE(KrDataFormatType, KR_MEMBER(FileType, KrDataFileTypeEnum).initially("krDATA_FILE_TYPE_CSV"),
             KR_MEMBER(Font, KrDataFontTypeEnum).initially("krDATA_FONT_COURIER"),
             KR_MEMBER(Language, STRING),
             KR_MEMBER(PageFormat, KrDataPageFormatEnum).initially("krDATA_PAGE_FORMAT_A4"),
             KR_MEMBER(PageDirection, KrDataPageDirectionEnum).initially("krDATA_PAGE_DIRECTION_PORTRAIT"),
             KR_MEMBER(PageMargin, KrDataPageMarginEnum).initially("krDATA_PAGE_MARGIN_NORMAL"),
             KR_MEMBER(OwnerPassword, PASSWORD), KR_MEMBER(UserPassword, PASSWORD),
             KR_MEMBER(AllowPrint, BOOL), KR_MEMBER(AllowCopy, BOOL), KR_MEMBER(AllowEdit, BOOL),
             KR_MEMBER(Header, KrDataConfigHeaderType));
KR_STRUCTURE(KrDataRecorderConfigType, KR_MEMBER(MaxNumberOfFiles, UINT).initially("1"),
             KR_MEMBER(MaxFileSize, UDINT).initially("1000"), KR_MEMBER(DecimalDigits, UINT).initially("2"),
             KR_MEMBER(SaveInterval, TIME).initially("T#10s"), KR_MEMBER(BufferSize, UINT).initially("100"),
             KR_MEMBER(PowerFailSafe, BOOL).initially("TRUE"),
             KR_MEMBER(FileNamePattern, STRING).initially("'Datalog_%Y_%m_%d_%H_%M_%S.csv'"),
             KR_MEMBER(TimeStampPattern, STRING).initially("'%Y %m %d %H:%M:%S:%L'"),
             KR_MEMBER(ColumnSeparator, STRING).initially("';'"),
             KR_MEMBER(DecimalMark, STRING).initially("','"), KR_MEMBER(AutoSave, BOOL).initially("TRUE"),
             KR_MEMBER(OverwriteOldestFile, BOOL).initially("FALSE"),
             KR_MEMBER(SaveInitialValues, BOOL).initially("FALSE"), KR_MEMBER(Format, KrDataFormatType));
KR_STRUCTURE(KrDataTableUISetupType, KR_MEMBER(ValueListSize, UINT).initially("20"),
             KR_MEMBER(ValueListScrollWindow, USINT).initially("1"),
             KR_MEMBER(PVListSize, UINT).initially("10"),
             KR_MEMBER(PVListScrollWindow, USINT).initially("1"));
KR_STRUCTURE(KrDataTableUIPVItemType, KR_MEMBER(Name, STRING), KR_MEMBER(Description, STRING),
             KR_MEMBER(DescriptionIndex, UINT), KR_MEMBER(Unit, STRING), KR_MEMBER(Value, LREAL),
             KR_MEMBER(LimitMonitor, KrDataPVItemLimitEnum));
KR_STRUCTURE(KrDataTableType, KR_MEMBER(PV, KrDataTableUIPVItemType), KR_MEMBER(Index, UDINT),
             KR_MEMBER(TimeStamp, STRING), KR_MEMBER(StepUp, BOOL), KR_MEMBER(PageUp, BOOL),
             KR_MEMBER(StepDown, BOOL), KR_MEMBER(PageDown, BOOL), KR_MEMBER(StepLeft, BOOL),
             KR_MEMBER(PageLeft, BOOL), KR_MEMBER(StepRight, BOOL), KR_MEMBER(PageRight, BOOL),
             KR_MEMBER(RangeStartRows, REAL), KR_MEMBER(RangeEndRows, REAL),
             KR_MEMBER(RangeStartColumns, REAL), KR_MEMBER(RangeEndColumns, REAL));
KR_STRUCTURE(KrDataTableUIConnectType, KR_MEMBER(Table, KrDataTableType),
             KR_MEMBER(Status, KrDataUIStatusEnum), KR_MEMBER(AutoRefresh, BOOL).initially("TRUE"),
             KR_MEMBER(Refresh, BOOL).initially("FALSE"));
KR_STRUCTURE(KrDataStatisticsUISetupType, KR_MEMBER(PVListSize, UINT).initially("10"),
             KR_MEMBER(PVListScrollWindow, USINT).initially("1"));
KR_STRUCTURE(KrDataStatisticsUIPVItemType, KR_MEMBER(Name, STRING), KR_MEMBER(Description, STRING),
             KR_MEMBER(Unit, STRING), KR_MEMBER(Minimum, LREAL), KR_MEMBER(Maximum, LREAL),
             KR_MEMBER(Mean, LREAL), KR_MEMBER(Range, LREAL), KR_MEMBER(StandardDeviation, LREAL),
             KR_MEMBER(DescriptionIndex, UINT));
KR_STRUCTURE(KrDataStatisticsUITableType, KR_MEMBER(Data, KrDataStatisticsUIPVItemType),
             KR_MEMBER(StepLeft, BOOL), KR_MEMBER(PageLeft, BOOL), KR_MEMBER(StepRight, BOOL),
             KR_MEMBER(PageRight, BOOL), KR_MEMBER(RangeStart, REAL), KR_MEMBER(RangeEnd, REAL));
KR_STRUCTURE(KrDataStatisticsUIConnectType, KR_MEMBER(Table, KrDataStatisticsUITableType),
             KR_MEMBER(Status, KrDataUIStatusEnum));

KR_BLOCK(KrDataRecorder, KrDataRecorderInfoType, KR_INPUT(Header, KrDataRecorderHeaderType, OPTIONAL_COMMAND),
         KR_INPUT(DeviceName, STRING, COMMAND), KR_INPUT(SamplingTime, TIME, COMMAND),
         KR_INPUT(RecordMode, KrDataRecordModeEnum, COMMAND), KR_INPUT(Record, BOOL, COMMAND),
         KR_INPUT(Trigger, BOOL, COMMAND), KR_INPUT(SnapShot, BOOL, COMMAND),
         KR_OUTPUT(CommandBusy, BOOL, OPTIONAL_COMMAND), KR_OUTPUT(Recording, BOOL, COMMAND),
         KR_OUTPUT(RecordDone, BOOL, COMMAND), KR_OUTPUT(SnapShotDone, BOOL, COMMAND));
KR_BLOCK(KrDataRecorderConfig, KrDataInfoType, KR_INPUT(Configuration, KrDataRecorderConfigType, PARAMETER),
         KR_INPUT(Load, BOOL, COMMAND), KR_INPUT(Save, BOOL, COMMAND),
         KR_OUTPUT(CommandBusy, BOOL, OPTIONAL_COMMAND), KR_OUTPUT(CommandDone, BOOL, COMMAND));
KR_BLOCK(KrDataTableUI, KrDataInfoType, KR_INPUT(UISetup, KrDataTableUISetupType, PARAMETER),
         KR_INPUT(UIConnect, KrDataTableUIConnectType, COMMAND));
KR_BLOCK(KrDataStatisticsUI, KrDataInfoType, KR_INPUT(UISetup, KrDataStatisticsUISetupType, PARAMETER),
         KR_INPUT(UIConnect, KrDataStatisticsUIConnectType, COMMAND));

} // namespace kora::Faceplate::Iec

namespace kora::KrData {

constinit WebHandler const webServiceFBKrDataRecorder = Faceplate::webService<Faceplate::Iec::KrDataRecorder>;
constinit WebHandler const webServiceFBKrDataRecorderConfig =
    Faceplate::webService<Faceplate::Iec::KrDataRecorderConfig>;
constinit WebHandler const webServiceFBKrDataTableUI = Faceplate::webService<Faceplate::Iec::KrDataTableUI>;
constinit WebHandler const webServiceFBKrDataStatisticsUI =
    Faceplate::webService<Faceplate::Iec::KrDataStatisticsUI>;

} // namespace kora::KrData
