/*
 * Implements the runtime's file functions by handing each block to the current `FileSystem`. The
 * block's type selects the `execute_` overload inside `call`, which holds the file system's lock
 * meanwhile. The outcome comes back in the block: `status` and any output fields are written
 * there, and a block whose `enable` is false is left as it was. The pointer is dereferenced at
 * once, so it must not be null.
 */
#include "Host/Files/FileSystem.h"

namespace kora::Runtime {

using Host::FileSystem;

void FileOpen(FileOpenBlock* block)
{
    FileSystem::current().call(*block);
}

void FileCreate(FileCreateBlock* block)
{
    FileSystem::current().call(*block);
}

void FileRead(FileReadBlock* block)
{
    FileSystem::current().call(*block);
}

void FileWrite(FileWriteBlock* block)
{
    FileSystem::current().call(*block);
}

void FileClose(FileCloseBlock* block)
{
    FileSystem::current().call(*block);
}

void FileDelete(FileDeleteBlock* block)
{
    FileSystem::current().call(*block);
}

void FileRename(FileRenameBlock* block)
{
    FileSystem::current().call(*block);
}

void FileInfo(FileInfoBlock* block)
{
    FileSystem::current().call(*block);
}

void DirInfo(DirInfoBlock* block)
{
    FileSystem::current().call(*block);
}

void DirCreate(DirCreateBlock* block)
{
    FileSystem::current().call(*block);
}

void DirDeleteEx(DirDeleteExBlock* block)
{
    FileSystem::current().call(*block);
}

void DirOpen(DirOpenBlock* block)
{
    FileSystem::current().call(*block);
}

void DirReadEx(DirReadExBlock* block)
{
    FileSystem::current().call(*block);
}

void DirClose(DirCloseBlock* block)
{
    FileSystem::current().call(*block);
}

void DevLink(DevLinkBlock* block)
{
    FileSystem::current().call(*block);
}

void DevUnlink(DevUnlinkBlock* block)
{
    FileSystem::current().call(*block);
}

} // namespace kora::Runtime
