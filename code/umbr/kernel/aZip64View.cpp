/*
 * Lets zzip, which here gets 32-bit sizes and offsets, read a Zip64 archive by showing it as one
 * or more classic zip archives. Make parses the Zip64 records and builds the views: the archive's
 * own bytes up to m_base, four-byte patches over sizes in local headers, and a tail in memory with
 * a rewritten directory and end record. Open ties a descriptor to a view in a mutex-guarded
 * registry, where the handlers returned by Io look it up. Descriptors have to come from Open,
 * since the open handler refuses every path, and be closed through the close handler, which drops
 * the registry entry.
 */
#include "umbr/kernel/aZip64View.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/Mutex.h"
#include "platform/core/MutexLock.h"

#include <zzip/plugin.h>
#include <zzip/zzip.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// All ones in a 32-bit header field means that the real value stands in the Zip64 extra field.
constexpr uint64_t Full32 = 0xFFFFFFFF;
// Sizes of the fixed parts only; names, extra fields and comments follow them with lengths of
// their own.
constexpr size_t CentralHeader = 46;
constexpr size_t LocalHeader = 30;
constexpr size_t EndRecord = 22;
constexpr size_t Zip64Record = 56;
constexpr size_t Zip64Locator = 20;

// The open descriptors of views and where each reads next.
struct OpenView {
    // Shared ownership keeps the view alive while its descriptor is open, even if the caller drops
    // its own pointer.
    std::shared_ptr<const aZip64View> view;
    uint64_t at = 0;
};
struct Registry {
    plat::Mutex mutex;
    std::map<int, OpenView> open GUARDED_BY(mutex);
};
Registry& Descriptors()
{
    // Never destroyed: archives are closed at exit.
    static Registry* const registry = new Registry();
    return *registry;
}

// Copies the entry out so that the lock is not held during file reads; the copied pointer also
// keeps the view alive if the descriptor is closed meanwhile.
bool Find(int fd, OpenView& out)
{
    Registry& r = Descriptors();
    plat::MutexLock lock(r.mutex);
    auto found = r.open.find(fd);
    if (found == r.open.end()) {
        errno = EBADF;
        return false;
    }
    out = found->second;
    return true;
}

void MoveTo(int fd, uint64_t at)
{
    Registry& r = Descriptors();
    plat::MutexLock lock(r.mutex);
    // A descriptor that has left the registry is ignored, not entered again.
    if (auto found = r.open.find(fd); found != r.open.end())
        found->second.at = at;
}

int IoOpen(zzip_char_t*, int, ...)
{
    errno = EACCES;
    return -1;
}

int IoClose(int fd)
{
    Registry& r = Descriptors();
    {
        plat::MutexLock lock(r.mutex);
        // Erased before the close: once closed, the number can be given to another thread's Open,
        // whose new entry would then be the one erased.
        r.open.erase(fd);
    }
    return ::close(fd);
}

zzip_ssize_t IoRead(int fd, void* buffer, zzip_size_t length)
{
    OpenView open;
    if (!Find(fd, open))
        return -1;
    // Lookup, read and move are separate steps, so one descriptor must not be read or sought by
    // two threads at once. End of data (0) and errors (-1) leave the position alone.
    const int64_t n = open.view->Read(fd, open.at, static_cast<uint8_t*>(buffer), length);
    if (n > 0)
        MoveTo(fd, open.at + uint64_t(n));
    return static_cast<zzip_ssize_t>(n);
}

zzip_off_t IoSeek(int fd, zzip_off_t offset, int whence)
{
    OpenView open;
    if (!Find(fd, open))
        return -1;
    // A base of -1 marks an unknown whence and fails the check below. Positions past the end are
    // accepted; a read there returns 0.
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(open.at);
    else if (whence == SEEK_END)
        base = int64_t(open.view->Size());
    else if (whence != SEEK_SET)
        base = -1;
    if (base < 0 || base + offset < 0) {
        errno = EINVAL;
        return -1;
    }
    MoveTo(fd, uint64_t(base + offset));
    return base + offset;
}

zzip_off_t IoSize(int fd)
{
    OpenView open;
    return Find(fd, open) ? zzip_off_t(open.view->Size()) : -1;
}

zzip_ssize_t IoWrite(int, const void*, zzip_size_t)
{
    errno = EBADF;
    return -1;
}

bool ReadAt(std::ifstream& in, uint64_t at, uint8_t* out, size_t size)
{
    // An earlier failed read would otherwise make the seek and this read fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    return in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size)).good();
}

// The Zip64 extra field's values for those the header leaves at all ones.
bool ReadZip64Extra(const uint8_t* extra, size_t size, uint64_t& usize, uint64_t& csize, uint64_t& offset)
{
    for (size_t at = 0; at + 4 <= size;) {
        const uint16_t id = plat::le::Read16(extra + at);
        const size_t length = plat::le::Read16(extra + at + 2);
        if (length > size - at - 4)
            return false;
        if (id == 1) {
            const uint8_t* p = extra + at + 4;
            size_t left = length;
            // The field holds values only for the entries that are all ones, in this fixed order.
            // With csize 100 and the other two all ones, the first 8 bytes are usize, the next 8
            // are offset, and csize stays 100.
            for (uint64_t* value : {&usize, &csize, &offset}) {
                if (*value != Full32)
                    continue;
                if (left < 8)
                    return false;
                *value = plat::le::Read64(p);
                p += 8;
                left -= 8;
            }
            return true;
        }
        at += 4 + length;
    }
    return false;
}

void Append16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Append32(std::vector<uint8_t>& out, uint32_t v)
{
    Append16(out, uint16_t(v));
    Append16(out, uint16_t(v >> 16));
}

} // namespace

const _zzip_plugin_io* aZip64View::Io()
{
    // Static, so the pointer handed to the library stays valid after the return.
    static const zzip_plugin_io_handlers io = [] {
        zzip_plugin_io_handlers h{};
        h.fd.open = &IoOpen;
        h.fd.close = &IoClose;
        h.fd.read = &IoRead;
        h.fd.seeks = &IoSeek;
        h.fd.filesize = &IoSize;
        h.fd.sys = 0; // read through these calls, never mapped
        h.fd.type = 0;
        h.fd.write = &IoWrite;
        return h;
    }();
    return &io;
}

std::shared_ptr<const aZip64View> aZip64View::Whole(uint64_t size)
{
    // Without patches or a tail, reads give the file's own bytes unchanged.
    std::shared_ptr<aZip64View> view(new aZip64View());
    view->m_base = size;
    return view;
}

int aZip64View::Open(const std::string& path, const std::shared_ptr<const aZip64View>& view)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    Registry& r = Descriptors();
    plat::MutexLock lock(r.mutex);
    // Assignment also replaces an entry left under the same number, and reading starts at 0.
    r.open[fd] = OpenView{view, 0};
    return fd;
}

int64_t aZip64View::Read(int fd, uint64_t at, uint8_t* out, uint64_t length) const
{
    const uint64_t end = std::min(Size(), at + length);
    uint64_t done = 0;
    // pread may deliver less than asked, so this repeats until the part below m_base is complete;
    // it leaves the descriptor's own file offset untouched.
    while (at + done < std::min(end, m_base)) {
        const ssize_t n = ::pread(fd, out + done, size_t(std::min(end, m_base) - at - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? int64_t(done) : -1;
        if (n == 0)
            return int64_t(done);
        done += uint64_t(n);
    }
    // Patched values over what was read of the archive's own bytes.
    const uint64_t own = at + done;
    // A patch can start up to three bytes before the read: for a read at 1000, the patch at 997
    // still supplies its last byte to out[0]. The test on at keeps the subtraction from wrapping.
    for (auto p = m_patches.lower_bound(at >= 3 ? at - 3 : 0); p != m_patches.end() && p->first < own; ++p)
        for (uint64_t i = 0; i < 4; ++i)
            if (p->first + i >= at && p->first + i < own)
                out[p->first + i - at] = uint8_t(p->second >> (8 * i));
    // The tail starts at view offset m_base. With m_base 5000 and Size() 5068, a read of 100 at
    // 4990 takes 10 bytes from the file and 68 from the tail, and returns 78.
    if (at + done >= m_base && at + done < end) {
        const uint64_t from = at + done - m_base;
        const uint64_t n = end - (at + done);
        std::memcpy(out + done, m_tail.data() + from, size_t(n));
        done += n;
    }
    return int64_t(done);
}

std::vector<std::shared_ptr<const aZip64View>> aZip64View::Make(const std::string& path, uint64_t& entries,
                                                                std::string& error)
{
    // Later receives the count the archive states, which can exceed the entries the views hold.
    // The returned list is empty exactly when error has been set.
    entries = 0;
    std::vector<std::shared_ptr<const aZip64View>> views;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be opened";
        return views;
    }
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    // The classic end record (with a comment of up to 65535 bytes) and the
    // Zip64 locator before it.
    const uint64_t tail = std::min<uint64_t>(size, EndRecord + 65535 + Zip64Locator);
    std::vector<uint8_t> b(tail);
    if (!ReadAt(in, size - tail, b.data(), b.size())) {
        error = "cannot be read";
        return views;
    }
    uint64_t locator = 0;
    bool found = false;
    // Searches backwards from the last place an end record fits: with a tail of 1000 the first
    // index tried is 978, the last is 20, where the locator still fits in front. Asking for both
    // signatures passes over a chance match inside the comment.
    for (size_t at = tail >= EndRecord ? tail - EndRecord + 1 : 0; at-- > Zip64Locator;) {
        if (plat::le::Read32(&b[at]) == 0x06054b50 && plat::le::Read32(&b[at - Zip64Locator]) == 0x07064b50) {
            locator = size - tail + at - Zip64Locator;
            found = true;
            break;
        }
    }
    if (!found) {
        error = "no Zip64 end record";
        return views;
    }
    uint8_t record[Zip64Record];
    // The buffer holds the last tail bytes of the file, so an archive offset becomes an index by
    // taking off size - tail.
    const uint64_t recordAt = plat::le::Read64(&b[locator - (size - tail) + 8]);
    if (recordAt > locator || locator - recordAt < Zip64Record || !ReadAt(in, recordAt, record, sizeof record) ||
        plat::le::Read32(record) != 0x06064b50) {
        error = "Zip64 end record damaged";
        return views;
    }
    // These values are checked below by subtraction and division, which cannot wrap: a directory
    // of 460 bytes admits at most 10 entries.
    entries = plat::le::Read64(record + 32);
    const uint64_t dirSize = plat::le::Read64(record + 40);
    const uint64_t dirAt = plat::le::Read64(record + 48);
    // The directory lies before the end records, each entry at least a header.
    if (dirAt > recordAt || dirSize > recordAt - dirAt || entries > dirSize / CentralHeader) {
        error = "directory outside the archive";
        return views;
    }
    // The offset has to fit the 32-bit field of the end record that finish writes.
    if (dirAt >= Full32) {
        error = "directory beyond 4 GiB";
        return views;
    }
    std::vector<uint8_t> dir(static_cast<size_t>(dirSize));
    if (!ReadAt(in, dirAt, dir.data(), dir.size())) {
        error = "directory cannot be read";
        return views;
    }

    std::shared_ptr<aZip64View> view;
    // Completes the current view with a classic end record and leaves view null, so that the next
    // usable entry starts a new one.
    auto finish = [&] {
        if (!view)
            return;
        // Taken before the end record is appended, which is not part of the directory. One entry
        // with a 10-character name gives 56 here and a tail of 78 bytes.
        const uint32_t bytes = uint32_t(view->m_tail.size());
        Append32(view->m_tail, 0x06054b50);
        Append16(view->m_tail, 0);
        Append16(view->m_tail, 0);
        Append16(view->m_tail, uint16_t(view->m_entries));
        Append16(view->m_tail, uint16_t(view->m_entries));
        Append32(view->m_tail, bytes);
        Append32(view->m_tail, uint32_t(dirAt));
        Append16(view->m_tail, 0);
        views.push_back(std::move(view));
        view.reset();
    };
    size_t at = 0;
    for (uint64_t i = 0; i < entries; ++i) {
        // The next header can be found only through this one's lengths, so a damaged one ends the
        // walk; entries gathered so far are still served.
        if (dir.size() - at < CentralHeader || plat::le::Read32(&dir[at]) != 0x02014b50)
            break;
        const uint8_t* h = &dir[at];
        const size_t name = plat::le::Read16(h + 28), extra = plat::le::Read16(h + 30), comment = plat::le::Read16(h + 32);
        if (dir.size() - at - CentralHeader < name + extra + comment)
            break;
        uint64_t csize = plat::le::Read32(h + 20), usize = plat::le::Read32(h + 24), offset = plat::le::Read32(h + 42);
        const bool wide = csize == Full32 || usize == Full32;
        if ((wide || offset == Full32) && !ReadZip64Extra(h + CentralHeader + name, extra, usize, csize, offset)) {
            // The lengths are still usable when the Zip64 values are not, so just this entry is
            // left out.
            at += CentralHeader + name + extra + comment;
            continue;
        }
        // Only what the library's 32-bit fields can hold.
        if (csize < Full32 && usize < Full32 && offset < dirAt && dirAt - offset >= LocalHeader) {
            if (!view)
                view.reset(new aZip64View());
            view->m_base = dirAt;
            view->m_tail.insert(view->m_tail.end(), h, h + CentralHeader);
            // Valid only until the name is inserted below, which may move the tail's storage.
            uint8_t* copy = &view->m_tail[view->m_tail.size() - CentralHeader];
            plat::le::Write32(copy + 20, uint32_t(csize));
            plat::le::Write32(copy + 24, uint32_t(usize));
            // Neither is copied to the tail, so a length left here would put the next header in
            // the wrong place.
            copy[30] = copy[31] = 0; // no extra field
            copy[32] = copy[33] = 0; // no comment
            plat::le::Write32(copy + 42, uint32_t(offset));
            view->m_tail.insert(view->m_tail.end(), h + CentralHeader, h + CentralHeader + name);
            uint8_t local[LocalHeader];
            // The local header repeats the sizes, and those still all ones are patched: for an
            // entry at 2000, at 2018 and 2022.
            if (wide && ReadAt(in, offset, local, sizeof local) && plat::le::Read32(local) == 0x04034b50) {
                if (plat::le::Read32(local + 18) == Full32)
                    view->m_patches[offset + 18] = uint32_t(csize);
                if (plat::le::Read32(local + 22) == Full32)
                    view->m_patches[offset + 22] = uint32_t(usize);
            }
            // The end record counts entries in 16 bits, so a long directory is split over several
            // views of the same archive bytes, each with its own tail.
            if (++view->m_entries == MaxEntries)
                finish();
        }
        at += CentralHeader + name + extra + comment;
    }
    finish();
    if (views.empty()) {
        // An archive without entries the library can read: one empty view.
        view.reset(new aZip64View());
        // The end record names dirAt as the directory's offset, so the tail has to begin there
        // even with no entries.
        view->m_base = dirAt;
        finish();
    }
    return views;
}
