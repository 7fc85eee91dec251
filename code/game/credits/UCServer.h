/*
 * Drives a scripted show: a script path and an image manager go in, and a list of blocks comes out
 * to be advanced and drawn. Update passes the time step to UpdateBlocks and keeps the answer for
 * IsFinished, while Render only forwards to Draw. Lookup tables, fonts and blocks belong to the
 * one object.
 */
#pragma once
#include "game/credits/Block.h"
#include "game/credits/ElementText.h"
#include "game/manager/UCServerInterface.h"
#include "umbr/kernel/aOptionsFile.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class aImageManagerInterface;

// The credits player: reads the script once, builds the blocks of its time
// line and plays them over the menu.
class UCServer : public UCServerInterface {
public:
    // Keyword numbers.
    enum Keyword : int {
        // Counting starts at 1 and reaches 18 at KeyBlendMode, so 0 is no keyword; operator[] on
        // m_keywords would yield 0 for an absent word.
        KeyImage = 1,
        KeyVarImage,
        KeyText,
        KeyFloatText,
        KeyBack,
        KeyStyle,
        KeyTrajectory,
        KeyBlockVert,
        KeyBlockHor,
        KeyBlockEnd,
        KeyLabel,
        KeyStartFromLabel,
        KeyStartTime,
        KeyAlignH,
        KeyAlignV,
        KeyInterval,
        KeyIntervalAsPix,
        KeyBlendMode,
    };

    UCServer(const std::string& script, aImageManagerInterface* images);
    ~UCServer() override;
    UCServer(const UCServer&) = delete;
    UCServer& operator=(const UCServer&) = delete;

    void Restart() override;
    void Update(float dt) override { m_finished = UpdateBlocks(dt); }
    bool IsFinished() const override { return m_finished; }
    void Render() override { Draw(); }

    // True when no block is running.
    bool UpdateBlocks(float dt);
    void Draw();

    static int ParseAlign(const std::string& word);

    // The list can't be changed through this reference, but the blocks can: a const unique_ptr
    // still gives a mutable Block.
    const std::vector<std::unique_ptr<UC::Block>>& GetBlocks() const { return m_blocks; }
    const UC::BlockSettings& GetSettings() const { return m_settings; }
    const UC::ElementBase::Params& GetElementParams() const { return m_params; }

private:
    void Load(const std::string& path);
    void ProcessLine(const std::string& key, std::string value);
    void FlushBlock();
    void StartBlock(size_t index);
    std::unique_ptr<UC::ElementBase> MakeElement(int keyword);
    static std::unique_ptr<UC::TrajectoryBase> MakeTrajectory(const std::string& className);

    UC::BlockSettings m_settings;
    std::unique_ptr<UC::TrajectoryBase> m_trajectory;
    UC::ElementBase::Params m_params;
    // Declared before m_blocks and m_current, so it is destroyed after them; text elements are
    // built with a pointer to a map of this type.
    UC::ElementText::Fonts m_fonts;
    std::map<std::string, std::string> m_variables;
    std::map<std::string, std::unique_ptr<UC::TrajectoryBase>> m_trajectories;
    std::map<std::string, std::unique_ptr<std::map<std::string, std::string>>> m_styles;
    std::map<std::string, int> m_keywords;
    std::map<std::string, size_t> m_labels;
    std::vector<std::unique_ptr<UC::Block>> m_blocks;
    // Not owned: callers pass a manager that they keep, and it has to outlive its use here.
    aImageManagerInterface* m_images;
    std::unique_ptr<UC::Block> m_current;
    aOptionsFile m_script;
    bool m_inBlock = false;
    bool m_finished = true;
    static constexpr int MaxStyleDepth = 16;
    int m_styleDepth = 0;
};
