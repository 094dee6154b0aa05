/*
 * Translates in two directions: host errno values into DosError, and DosError into short English
 * text. The two functions share no state, so the errno of a failed call can go through the second
 * and its result through the first. Several errno values share one DosError, so the exact host
 * cause cannot be read back from the result.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace orvex {

std::string_view describe(DosError e) {
    switch (e) {
    case DosError::IllegalFunctionCall: return "Illegal function call";
    case DosError::DeviceTimeout: return "Device timeout";
    case DosError::DeviceFault: return "Device fault";
    case DosError::OutOfPaper: return "Out of paper";
    case DosError::FieldOverflow: return "FIELD overflow";
    case DosError::BadFileNumber: return "Bad file number";
    case DosError::FileNotFound: return "File not found";
    case DosError::BadFileMode: return "Bad file mode";
    case DosError::DeviceIoError: return "Device I/O error";
    case DosError::FileAlreadyExists: return "File already exists";
    case DosError::DiskFull: return "Disk full";
    case DosError::BadRecordNumber: return "Bad record number";
    case DosError::BadFileName: return "Bad file name";
    case DosError::DeviceUnavailable: return "Device unavailable";
    case DosError::PermissionDenied: return "Permission denied";
    case DosError::PathFileAccessError: return "Path/File access error";
    case DosError::PathNotFound: return "Path not found";
    }
    // Reached only by a number cast to DosError that matches no enumerator.
    return "Unknown error";
}

DosError dos_error_from_errno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return DosError::FileNotFound;
    case EEXIST: return DosError::FileAlreadyExists;
    case ENOSPC:
    case EDQUOT: return DosError::DiskFull;
    case EINVAL:
    case ENAMETOOLONG: return DosError::BadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY: return DosError::PermissionDenied;
    case EISDIR:
    case ENOTEMPTY: return DosError::PathFileAccessError;
    // Zero lands here too, so pass errno only after a call has really failed.
    default: return DosError::DeviceIoError;
    }
}

}  // namespace orvex
