/*
 * Hands out a file's whole content in the first successful read and keeps in `answer_` what later
 * reads return.
 */
#include "JxCmp/Storage/FileStreams.h"

#include "JxCmp/StatusWords.h"

namespace kora::Storage {

Status InStreamFile::read(void const** data, std::uint32_t* length)
{
    *data = nullptr;
    *length = 0;
    if (!answer_.isZero())
        return answer_;
    if (!file_.isOpen())
        return answer_ = FILE_NOT_OPEN;

    *data = file_.content();
    // An empty file also gives null, but counts as a successful read of 0 bytes.
    if (!*data && file_.size() > 0)
        return answer_ = file_.status();
    *length = file_.size();
    answer_ = END_OF_STREAM;
    return {};
}

} // namespace kora::Storage
