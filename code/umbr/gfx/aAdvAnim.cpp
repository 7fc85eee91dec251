/*
 * Loads a sprite animation from an options file and plays it as a sequence of blocks. Sections
 * become blocks of frames, and the keys of "_Play_" become records that say which block runs next
 * and how. Load reads them and calls Play, Update spends time on the current block and moves from
 * record to record, and Draw and GetPixel read that block's current frame. currentRecord,
 * currentFrame and backward are the shared position: currentFrame counts over the whole sequence,
 * not within a block. Play must have placed this position before Update can advance it.
 */
#include "umbr/gfx/aAdvAnim.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/util/aMarkupParser.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/util/aParse.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

using TagParser = aMarkupParser<std::string>;

// Limits instead of wrapping: where long has 64 bits, 3000000000 becomes 2147483647.
int32_t Clamp32(long value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int32_t(value);
}

// Loads one block section: keys in file order.
void LoadBlock(aOptionsFile& ini, advAnim::aAdvAnimBlock& block, aImageManagerInterface* images,
               const std::string& group, bool pixelIndent, TagParser& tags, int32_t boxW, int32_t boxH)
{
    // Holds for the keys that follow, so "Texture" has to stand before the frames that use it;
    // frames before it get a null texture.
    aImage* texture = nullptr;
    std::vector<int32_t> sequence;
    aRect lastRect(0, 0, boxW, boxH); // a first "Frame" without "Rect" takes the first cell
    for (bool k = ini.FirstKey(); k && !ini.IsKeysEnd(); k = ini.NextKey()) {
        const std::string key = ini.GetKeyName();
        const std::string value = ini.GetKeyValue();
        if (key == "Texture") {
            texture = images ? images->GetImage(value, group) : nullptr;
        } else if (key == "AutoFrames") {
            block.AddAutoFrames(texture, a_toInt(value), pixelIndent ? 1 : 0);
        } else if (key == "Frame") {
            tags.Parse(value);
            bool anyTag = false;
            // A frame without "Rect" repeats the rectangle of the frame before it, while the
            // displacement starts from zero each time.
            aRect rect = lastRect;
            int32_t dx = 0, dy = 0;
            for (tags.First(); !tags.IsEnd(); tags.Next()) {
                if (!tags.IsTag())
                    continue;
                anyTag = true;
                const std::string tag = tags.GetTagKey();
                const std::string v = tags.GetTagValue();
                if (tag == "Rect") {
                    short x = 0, y = 0;
                    unsigned short w = 0, h = 0;
                    // Numbers missing at the end of the value stay 0, as sscanf leaves their
                    // variables untouched.
                    std::sscanf(v.c_str(), "%hi %hi %hu %hu", &x, &y, &w, &h);
                    rect = aRect(x, y, w, h);
                } else if (tag == "Disp") {
                    long x = 0, y = 0;
                    std::sscanf(v.c_str(), "%li %li", &x, &y);
                    dx = Clamp32(x);
                    dy = Clamp32(y);
                }
            }
            // A value without any tag adds no frame.
            if (!anyTag)
                continue;
            lastRect = rect;
            block.AddFrame(texture, rect, dx, dy);
        } else if (key == "FramesSequence") {
            sequence.clear();
            aOptionsFile::SplitToIntList(sequence, value);
        }
    }
    // Applied after all keys, so "FramesSequence" may stand before the frames it names, and the
    // last one wins. Numbers index the frames loaded so far and may repeat; those out of range are
    // dropped. With three frames, the sequence 0, 1, 9, 1 gives frames 0, 1, 1.
    if (!sequence.empty()) {
        std::vector<advAnim::aAdvAnimBlock::Frame> rebuilt;
        rebuilt.reserve(sequence.size());
        for (int32_t i : sequence)
            if (i >= 0 && size_t(i) < block.frames.size())
                rebuilt.push_back(block.frames[size_t(i)]);
        block.frames = std::move(rebuilt);
    }
}

} // namespace

aAdvAnim::aAdvAnim() { Reset(); }

aAdvAnim::~aAdvAnim() = default;

std::shared_ptr<aAdvAnim> aAdvAnim::Clone() const
{
    std::shared_ptr<aAdvAnim> copy(new aAdvAnim(*this));
    // The blocks keep a link to their animation; without this step the copy's blocks would still
    // refer to the original.
    for (auto& entry : copy->blocks)
        entry.second.SetOwner(copy.get());
    return copy;
}

// The box size and the flags read from "_General_" are not touched here; Load sets them itself. An
// old currentRecord does no harm, because GetCurrentBlock checks it against the emptied records.
void aAdvAnim::Reset()
{
    speed = 1.f;
    nLoops = 1;
    playing = false;
    paused = false;
    totalFrames = 0;
    currentFrame = 0;
    loopCount = 0;
    name.clear();
    blocks.clear();
    records.clear();
    m_startPending = false;
    m_noRateLogged = false;
}

// Finds the block or makes an empty one, so a name used only in "_Play_" also gets a block, one
// without frames.
advAnim::aAdvAnimBlock& aAdvAnim::BlockNamed(const std::string& blockName)
{
    auto it = blocks.find(blockName);
    if (it == blocks.end())
        it = blocks.emplace(blockName, advAnim::aAdvAnimBlock(this)).first;
    return it->second;
}

bool aAdvAnim::Load(const std::string& fileName, aImageManagerInterface* images, const std::string& group)
{
    // Tested before Reset, so a missing file leaves the animation loaded earlier as it was.
    if (!file_exists(fileName)) {
        a_log("aAdvAnim::Load(). File '%s' not exist!", fileName.c_str());
        return false;
    }
    std::string base = file_getName(fileName);
    // Cuts from the last dot only: "walk.v2.ini" gives the name "walk.v2".
    if (size_t dot = base.find_last_of('.'); dot != std::string::npos)
        base.erase(dot);
    Reset();
    name = base;

    aOptionsFile ini(fileName);
    // The box and the flags first: blocks cut their cells by them wherever
    // "_General_" stands in the file.
    speed = 1.f;
    nLoops = 1;
    reverse = pingPong = pixelIndent = showStopped = false;
    width = height = 0;
    bool autoStart = false;
    if (ini.SelectSection("_General_")) {
        width = ini.GetInt("Width");
        height = ini.GetInt("Height");
        speed = ini.GetFloatDef("Speed", 1.f);
        reverse = ini.GetIntDef("Reverse", 0) != 0;
        pingPong = ini.GetIntDef("PingPong", 0) != 0;
        pixelIndent = ini.GetIntDef("PixelIndent", 0) != 0;
        autoStart = ini.GetIntDef("AutoStart", 0) != 0;
        showStopped = ini.GetIntDef("ShowStoped", 0) != 0;
        nLoops = ini.GetIntDef("NLoops", 1);
    }

    TagParser tags("(", ")", "=");
    for (ini.FirstSection(); !ini.IsSectionsEnd(); ini.NextSection()) {
        const std::string section = ini.GetSectionName();
        if (section == "_General_")
            continue;
        if (section == "_Play_") {
            // Each key is one step of the sequence, in file order: its name is the block, its tags
            // the settings. Tags not given keep the defaults of PlayRecord.
            for (bool k = ini.FirstKey(); k && !ini.IsKeysEnd(); k = ini.NextKey()) {
                PlayRecord record;
                record.blockName = ini.GetKeyName();
                tags.Parse(ini.GetKeyValue());
                for (tags.First(); !tags.IsEnd(); tags.Next()) {
                    if (!tags.IsTag())
                        continue;
                    const std::string tag = tags.GetTagKey();
                    const int32_t v = a_toInt(tags.GetTagValue());
                    if (tag == "Fps")
                        record.fps = v;
                    else if (tag == "NLoops")
                        record.nLoops = v;
                    else if (tag == "Reverse")
                        record.reverse = v != 0;
                    else if (tag == "PingPong")
                        record.pingPong = v != 0;
                }
                records.push_back(record);
            }
            continue;
        }
        LoadBlock(ini, BlockNamed(section), images, group, pixelIndent, tags, width, height);
    }

    // Summed only after every section is read, since "_Play_" may stand before the blocks it
    // names.
    totalFrames = 0;
    for (const PlayRecord& r : records)
        totalFrames += BlockNamed(r.blockName).GetTotalFrames(r);

    // Play sets the start position but also turns playing on, so the file's AutoStart has to be
    // stored after it.
    Play();
    playing = autoStart;
    paused = false;
    return true;
}

// Null when there are no records, the index is out of range or the block is unknown; callers rely
// on this instead of checking themselves.
advAnim::aAdvAnimBlock* aAdvAnim::GetCurrentBlock()
{
    if (currentRecord < 0 || size_t(currentRecord) >= records.size())
        return nullptr;
    auto it = blocks.find(records[size_t(currentRecord)].blockName);
    return it == blocks.end() ? nullptr : &it->second;
}

const advAnim::aAdvAnimBlock* aAdvAnim::GetCurrentBlock() const
{
    return const_cast<aAdvAnim*>(this)->GetCurrentBlock();
}

bool aAdvAnim::StartCurrent()
{
    advAnim::aAdvAnimBlock* block = GetCurrentBlock();
    if (!block)
        return false;
    return block->Start(records[size_t(currentRecord)], speed, backward);
}

// Starts the sequence anew in its set direction. With 3 records and 12 frames in all, forward
// begins at record 0, frame 0, and reverse at record 2, frame 11.
bool aAdvAnim::Play()
{
    if (records.empty())
        return false;
    backward = reverse;
    currentRecord = backward ? int32_t(records.size()) - 1 : 0;
    currentFrame = backward ? totalFrames - 1 : 0;
    loopCount = 0;
    m_startPending = false;
    if (!GetCurrentBlock())
        return false;
    const bool started = StartCurrent();
    playing = true;
    return started;
}

// Advance takes the time and returns what is left of it, so one long step can run through several
// frames, blocks and loops. The loop ends when the time is used up or the sequence is over; a time
// that is not finite is ignored, as it could never be used up.
void aAdvAnim::Update(float t)
{
    if (!playing || paused || !std::isfinite(t))
        return;
    bool ended = false;
    while (t != 0.f && !ended) {
        advAnim::aAdvAnimBlock* block = GetCurrentBlock();
        if (!block) {
            ended = true;
            break;
        }
        // The next block is started only once there is time left to spend on it. OnBlock therefore
        // reports blocks reached in play, not the first one, which Play starts.
        if (m_startPending) {
            m_startPending = false;
            StartCurrent();
            OnBlock();
        }
        // A block without frames is never started: the sequence stops there.
        if (block->frames.empty()) {
            ended = true;
            break;
        }
        // No usable rate (a frame rate of 0 or less, a speed that is no positive
        // number): the animation stays on its frame.
        if (block->playing && !block->HasRate()) {
            if (!m_noRateLogged)
                a_log("aAdvAnim::Update(). Animation '%s', block '%s': no frame rate, the frame stays!",
                      name.c_str(), records[size_t(currentRecord)].blockName.c_str());
            // Logged once until the next Reset, not on every update. `ended` stays false, so the
            // animation still counts as playing and is drawn.
            m_noRateLogged = true;
            break;
        }
        const int32_t g = block->GetGlobalIndex();
        t = block->Advance(t);
        if (block->GetGlobalIndex() != g) {
            currentFrame += backward ? -1 : 1;
            OnFrame();
        }
        if (block->playing)
            continue;
        if (backward && currentRecord > 0) {
            --currentRecord;
            m_startPending = true;
            continue;
        }
        if (!backward && size_t(currentRecord) + 1 < records.size()) {
            ++currentRecord;
            m_startPending = true;
            continue;
        }
        // The sequence reached its end.
        OnEnd();
        // nLoops counts passes and 0 repeats without end. With 3, the end is met at loopCount 0, 1
        // and 2, and the third time stops. Under pingPong each direction is a pass of its own, so
        // 2 means once there and once back.
        if (nLoops != 0 && loopCount + 1 >= nLoops) {
            ended = true;
            break;
        }
        ++loopCount;
        if (pingPong)
            backward = !backward;
        currentFrame = backward ? totalFrames - 1 : 0;
        currentRecord = backward ? int32_t(records.size()) - 1 : 0;
        m_startPending = true;
    }
    if (ended)
        playing = false;
}

void aAdvAnim::Draw(const aVec2& position, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
                    uint32_t flags) const
{
    // A paused animation is still playing and so is drawn; a stopped one appears only with
    // showStopped.
    if (!playing && !showStopped)
        return;
    if (const advAnim::aAdvAnimBlock* block = GetCurrentBlock())
        block->Draw(position, color, scale, angle, center, flags);
}

// Changes the running direction as well as the one Play starts with. The position stays, so a
// running animation turns round where it is.
void aAdvAnim::SetReverse(bool value)
{
    reverse = backward = value;
    if (playing)
        if (advAnim::aAdvAnimBlock* block = GetCurrentBlock())
            block->SetBackward(value);
}

// Takes a frame number of the whole sequence, always counted in record order, even when running
// backward. With records of 4 and 6 frames, frame 7 skips the first 4 and seeks frame 3 of the
// second. Fails when not playing or out of range.
bool aAdvAnim::SetFrame(int32_t frame)
{
    if (frame >= totalFrames || !playing || frame < 0)
        return false;
    int32_t before = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        auto it = blocks.find(records[i].blockName);
        if (it == blocks.end())
            continue;
        const int32_t total = it->second.GetTotalFrames(records[i]);
        // A negative total would move the count backward and spoil each later position, so the
        // search gives up.
        if (total < 0)
            return false;
        if (frame < before + total) {
            currentRecord = int32_t(i);
            currentFrame = frame;
            // A pending start would make the next Update start the block again and lose the frame
            // sought here.
            m_startPending = false;
            it->second.Start(records[i], speed, backward);
            return it->second.Seek(frame - before);
        }
        before += total;
    }
    return false;
}

// Reads the texture pixel that the current frame shows at x, y, with the flags it is drawn with.
// Returns 0 without a block, outside the frame or without a texture.
uint32_t aAdvAnim::GetPixel(int32_t x, int32_t y, uint32_t flags) const
{
    const advAnim::aAdvAnimBlock* block = GetCurrentBlock();
    if (!block)
        return 0;
    int32_t ox = 0, oy = 0, w = 0, h = 0;
    if (!block->GetFrameOffset(flags, ox, oy, w, h))
        return 0;
    if (x < ox || x >= ox + w || y < oy || y >= oy + h)
        return 0;
    // From here the point is relative to the frame's corner. With ox = 2, w = 10 and x = 3, lx is
    // 1, and mirrored left to right it becomes 8.
    int32_t lx = x - ox, ly = y - oy;
    // Mirrored reads stay inside the frame: column w - 1 - lx, row h - 1 - ly.
    if (flags & aImage::FlagMirrorLeftRight)
        lx = w - 1 - lx;
    if (flags & aImage::FlagMirrorTopBottom)
        ly = h - 1 - ly;
    const advAnim::aAdvAnimBlock::Frame* f = block->GetCurrentFrame();
    if (!f || !f->texture)
        return 0;
    return f->texture->getPixel(f->rect.x + lx, f->rect.y + ly);
}
