/*
 * Turns a stat result into fixed-width numbers, so two versions of a file compare field by field.
 */
#include "platform/file_identity.h"

namespace tessivo {

FileIdentity IdentityOf(const struct stat& st) {
  // Filled by position: keep FileIdentity's field order, as swapped values of one type would still
  // compile.
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev),         static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_size),        static_cast<std::int64_t>(st.st_mtim.tv_sec),
                      static_cast<std::int64_t>(st.st_mtim.tv_nsec), static_cast<std::int64_t>(st.st_ctim.tv_sec),
                      static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
}

}  // namespace tessivo
