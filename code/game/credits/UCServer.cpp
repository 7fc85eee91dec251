/*
 * Builds the credits from a script and runs them as a list of blocks. Load gathers fonts,
 * variables, trajectories and styles, then feeds the lines of Main to ProcessLine, which works
 * like a small command interpreter: lines change the current parameters, settings and trajectory,
 * and elements collect in m_current until FlushBlock turns them into a block. Afterwards Restart
 * starts the first block, UpdateBlocks starts the others by the flags their predecessors return,
 * and Draw paints them in list order.
 */
#include "game/credits/UCServer.h"

#include "game/credits/ElementBack.h"
#include "game/credits/ElementFloatText.h"
#include "game/credits/ElementImage.h"
#include "game/credits/ElementVarImage.h"
#include "game/credits/CameraState.h"
#include "game/credits/TrCamera.h"
#include "game/credits/TrCascadePos.h"
#include "game/credits/TrCurve.h"
#include "game/credits/TrGhostCurve.h"
#include "game/credits/TrRandomPos.h"
#include "game/credits/TrZoomCurve.h"
#include "game/credits/TrZoomPos.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"

#include <cstdlib>

UCServer::UCServer(const std::string& script, aImageManagerInterface* images) : m_images(images)
{
    m_keywords = {{"Image", KeyImage},
                  {"VarImage", KeyVarImage},
                  {"Text", KeyText},
                  {"FloatText", KeyFloatText},
                  {"Back", KeyBack},
                  {"Style", KeyStyle},
                  {"Trajectory", KeyTrajectory},
                  {"BlockVert", KeyBlockVert},
                  {"BlockHor", KeyBlockHor},
                  {"BlockEnd", KeyBlockEnd},
                  {"Label", KeyLabel},
                  {"StartFromLabel", KeyStartFromLabel},
                  {"StartTime", KeyStartTime},
                  {"AlignH", KeyAlignH},
                  {"AlignV", KeyAlignV},
                  {"Interval", KeyInterval},
                  {"IntervalAsPix", KeyIntervalAsPix},
                  {"BlendMode", KeyBlendMode}};
    // Comes after the keywords: with an empty table ProcessLine would take every line for a
    // parameter.
    Load(script);
}

// Blocks go before the fonts their texts point at.
UCServer::~UCServer()
{
    m_blocks.clear();
    m_current.reset();
}

int UCServer::ParseAlign(const std::string& word)
{
    if (word == "Left")
        return UC::Block::Left;
    if (word == "Right")
        return UC::Block::Right;
    if (word == "Top")
        return UC::Block::Top;
    if (word == "Bottom")
        return UC::Block::Bottom;
    // Every other word, misspelt ones included, means centred.
    return UC::Block::Centre;
}

std::unique_ptr<UC::TrajectoryBase> UCServer::MakeTrajectory(const std::string& className)
{
    if (className == "Curve")
        return std::make_unique<UC::TrCurve>();
    if (className == "GhostCurve")
        return std::make_unique<UC::TrGhostCurve>();
    if (className == "ZoomCurve")
        return std::make_unique<UC::TrZoomCurve>();
    if (className == "Position")
        return std::make_unique<UC::TrPos>();
    if (className == "ZoomPos")
        return std::make_unique<UC::TrZoomPos>();
    if (className == "RandomPosition")
        return std::make_unique<UC::TrRandomPos>();
    if (className == "CascadePosition")
        return std::make_unique<UC::TrCascadePos>();
    if (className == "Camera")
        return std::make_unique<UC::TrCamera>();
    // Load skips a section with an unknown class.
    return nullptr;
}

void UCServer::Load(const std::string& path)
{
    m_script.Load(path);
    if (m_script.SelectSection("Loc")) {
        const std::string file = m_script.GetValue("File");
        if (aLocaleServer* locale = aLocaleServer::GetInstance())
            locale->LoadFile(file, "");
    }
    if (m_script.SelectSection("Fonts"))
        for (bool k = m_script.FirstKey(); k && !m_script.IsKeysEnd(); k = m_script.NextKey())
            m_fonts[m_script.GetKeyName()] = std::make_unique<aFont>(m_script.GetKeyValue());
    if (m_script.SelectSection("Variables"))
        for (bool k = m_script.FirstKey(); k && !m_script.IsKeysEnd(); k = m_script.NextKey())
            m_variables[m_script.GetKeyName()] = m_script.GetKeyValue();

    // The cameras of an earlier script would keep the driver and the stops.
    UC::CameraState::Reset();
    // Trajectories and styles are gathered before Main is run, so Main may name sections that
    // stand further down in the script.
    for (m_script.FirstSection(); !m_script.IsSectionsEnd(); m_script.NextSection()) {
        const std::string section = m_script.GetSectionName();
        if (section == "Trajectory") {
            auto trajectory = MakeTrajectory(m_script.GetValue("Class"));
            if (!trajectory)
                continue;
            trajectory->Read(m_script);
            m_trajectories[m_script.GetValue("Name")] = std::move(trajectory);
        } else if (section == "Style") {
            // The map sorts the entries, so a style is applied in key order, not in script order,
            // and a repeated key keeps its last value.
            auto entries = std::make_unique<std::map<std::string, std::string>>();
            for (bool k = m_script.FirstKey(); k && !m_script.IsKeysEnd(); k = m_script.NextKey())
                if (m_script.GetKeyName() != "Name")
                    (*entries)[m_script.GetKeyName()] = m_script.GetKeyValue();
            m_styles[m_script.GetValue("Name")] = std::move(entries);
        }
    }

    m_trajectory.reset();
    m_inBlock = false;
    m_current = std::make_unique<UC::Block>();
    if (m_script.SelectSection("Main")) {
        // A vector, unlike a style's map, keeps the order and the repeats, and both matter as each
        // line acts on the state left by the ones before.
        std::vector<std::pair<std::string, std::string>> lines;
        for (bool k = m_script.FirstKey(); k && !m_script.IsKeysEnd(); k = m_script.NextKey())
            lines.emplace_back(m_script.GetKeyName(), m_script.GetKeyValue());
        for (const auto& [key, value] : lines)
            ProcessLine(key, value);
    }
    // Closes a last block that has no BlockEnd. Elements still left over for want of a trajectory
    // are dropped with m_current.
    FlushBlock();
    m_current.reset();
    Restart();
}

std::unique_ptr<UC::ElementBase> UCServer::MakeElement(int keyword)
{
    switch (keyword) {
    case KeyImage:
        return std::make_unique<UC::ElementImage>(m_images);
    case KeyVarImage:
        return std::make_unique<UC::ElementVarImage>(m_images);
    case KeyText:
        return std::make_unique<UC::ElementText>(&m_fonts);
    case KeyFloatText:
        return std::make_unique<UC::ElementFloatText>(&m_fonts);
    case KeyBack:
        return std::make_unique<UC::ElementBack>(m_images);
    default:
        return nullptr;
    }
}

void UCServer::ProcessLine(const std::string& key, std::string value)
{
    // Only a whole value is replaced, and only once: with A = B and B = C, the value A becomes B.
    if (auto v = m_variables.find(value); v != m_variables.end())
        value = v->second;
    auto keyword = m_keywords.find(key);
    if (keyword == m_keywords.end()) {
        // A key such as X.Speed sets Speed on the current trajectory; the part before the dot is
        // not checked. Blocks already made own their copy and do not change.
        const size_t dot = key.find('.');
        if (dot != std::string::npos) {
            if (m_trajectory)
                m_trajectory->SetParam(key.substr(dot + 1), value);
        } else {
            // Kept for all later elements until the same key comes again.
            m_params[key] = value;
        }
        return;
    }
    switch (keyword->second) {
    case KeyImage:
    case KeyVarImage:
    case KeyText:
    case KeyFloatText:
    case KeyBack: {
        auto element = MakeElement(keyword->second);
        element->Init(value, m_params);
        m_current->AddElement(std::move(element));
        // Outside BlockVert or BlockHor each element makes a block of its own.
        if (!m_inBlock)
            FlushBlock();
        break;
    }
    case KeyStyle: {
        auto style = m_styles.find(value);
        if (style == m_styles.end()) {
            a_log("UC: style '%s' not found!", value.c_str());
            break;
        }
        // Styles naming styles in a ring would never end.
        if (m_styleDepth >= MaxStyleDepth) {
            a_log("UC: style '%s' nested too deep!", value.c_str());
            break;
        }
        // Raised and lowered around the recursion, so it measures nesting and not how many styles
        // the script uses.
        ++m_styleDepth;
        for (const auto& [k, v] : *style->second)
            ProcessLine(k, v);
        --m_styleDepth;
        break;
    }
    case KeyTrajectory: {
        // An unknown name leaves no trajectory at all, and FlushBlock then makes no block. A known
        // one is cloned, so that dotted keys leave the named original as it was read.
        m_trajectory.reset();
        auto proto = m_trajectories.find(value);
        if (proto == m_trajectories.end())
            a_log("UC: trajectory '%s' not found!", value.c_str());
        else
            m_trajectory = proto->second->Clone(false);
        break;
    }
    case KeyBlockVert:
    case KeyBlockHor:
        // Flushed first, so that elements collected before this line still get the old direction.
        FlushBlock();
        m_inBlock = true;
        m_settings.horizontal = keyword->second == KeyBlockHor ? 1 : 0;
        break;
    case KeyBlockEnd:
        FlushBlock();
        m_inBlock = false;
        break;
    case KeyLabel:
        // The index of the next block to be made; inside an open block that is the block itself.
        m_labels[value] = m_blocks.size();
        break;
    case KeyStartFromLabel: {
        // Ties the block now being built to the labelled one: with the label at block 2 and five
        // blocks made, starting block 2 also starts block 5. The labelled block must already be in
        // the list.
        auto label = m_labels.find(value);
        if (label == m_labels.end())
            a_log("UC: label '%s' not found!", value.c_str());
        else if (label->second < m_blocks.size())
            m_blocks[label->second]->SetStartWith(int(m_blocks.size()));
        break;
    }
    case KeyStartTime:
        // This and the settings below stay in force for the following blocks, as FlushBlock does
        // not reset them.
        m_settings.startTime = std::strtof(value.c_str(), nullptr);
        break;
    case KeyAlignH:
        m_settings.alignH = ParseAlign(value);
        break;
    case KeyAlignV:
        m_settings.alignV = ParseAlign(value);
        break;
    case KeyInterval:
        m_settings.interval = std::strtof(value.c_str(), nullptr);
        break;
    case KeyIntervalAsPix:
        m_settings.intervalAsPix = std::atoi(value.c_str()) != 0;
        break;
    case KeyBlendMode:
        m_settings.blendMode = std::atoi(value.c_str());
        break;
    default:
        break;
    }
}

void UCServer::FlushBlock()
{
    // Without a trajectory the elements stay in m_current and join the next block that can be
    // made.
    if (!m_current || m_current->IsEmpty() || !m_trajectory)
        return;
    // Cloned for a block only once the block is certain, because a camera copy uses up a stop
    // number here.
    m_current->Configure(m_settings, m_trajectory->Clone(true));
    m_blocks.push_back(std::move(m_current));
    m_current = std::make_unique<UC::Block>();
}

void UCServer::Restart()
{
    // All are rewound before the first start, since StartBlock stops at a block that is started or
    // over.
    for (auto& block : m_blocks)
        block->Rewind();
    // An empty list is finished from the outset.
    m_finished = m_blocks.empty();
    if (!m_blocks.empty())
        StartBlock(0);
}

void UCServer::StartBlock(size_t a)
{
    // Starts a run of blocks that belong together. With start times 0, 0, 2, 0 the first three
    // start at once; the fourth waits for a flag from the third. The bound also catches a link to
    // a block that was never made.
    while (a < m_blocks.size()) {
        UC::Block& block = *m_blocks[a];
        // A block already running or over starts nothing again (and so a link
        // back to itself ends here).
        if (block.IsStarted() || block.IsFinished())
            return;
        block.Start();
        if (block.GetStartWith() >= 0)
            StartBlock(size_t(block.GetStartWith()));
        if (block.GetStartTime() > 0.f || a + 1 >= m_blocks.size())
            return;
        // A negative start time keeps a block out of the run: it waits for NextMayStart from the
        // one before, or for a link.
        if (m_blocks[a + 1]->GetStartTime() < 0.f)
            return;
        ++a;
    }
}

bool UCServer::UpdateBlocks(float dt)
{
    bool finished = true;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const int flags = m_blocks[i]->Update(dt);
        const bool last = i + 1 == m_blocks.size();
        // NextMayStart starts the next block whatever its start time, DelayOver only one that is
        // not negative. A block started here is updated later in this same pass.
        if ((flags & UC::TrajectoryBase::NextMayStart) && !last)
            StartBlock(i + 1);
        else if ((flags & UC::TrajectoryBase::DelayOver) && !last && m_blocks[i + 1]->GetStartTime() >= 0.f)
            StartBlock(i + 1);
        // Done does not count as finished yet: the credits end on a pass where every block is over
        // or merely loops, as TrZoomCurve does.
        if (flags != UC::TrajectoryBase::NotRunning && flags != (UC::TrajectoryBase::DelayOver | UC::TrajectoryBase::Running))
            finished = false;
    }
    return finished;
}

void UCServer::Draw()
{
    aGraphServer* graph = aGraphServer::get();
    // The mode is put back after drawing, so that a block's blend mode does not reach whatever is
    // drawn next.
    const uint32_t mode = graph ? graph->getBlendMode() : 0;
    for (auto& block : m_blocks)
        block->Draw();
    if (graph)
        graph->setBlendMode(mode);
}
