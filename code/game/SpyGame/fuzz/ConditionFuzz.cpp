// Fuzz target: the condition language and the hint manager. The input up to
// the first 0x01 byte is one condition, checked against a reference parser;
// the rest are the lines of a [HINTS] section, loaded, updated, handed out
// and saved.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "game/SpyGame/CHintInventory.h"
#include "game/SpyGame/CHintManager.h"
#include "game/SpyGame/CHintPersonages.h"
#include "game/SpyGame/items/CRoomsManagerInterface.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aException.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "Hall" counts as entered once and any other room as not entered, so a condition on visits can
// come out either way.
struct Personages : CHintPersonages {
    int32_t GetCurrentRoomEnterCount(const std::string& room) override { return room == "Hall" ? 1 : 0; }
};

// The name has to match in full, with its "Inventory:" part; a bare "Coin" is not held.
struct Inventory : CHintInventory {
    bool HasItem(const std::string& name) override { return name == "Inventory:Coin"; }
};

// Holds one shown and one hidden item, both in "Hall" alone, so visibility conditions can meet
// both states. GetItem hands out pointers into the map, which stay valid because map nodes do not
// move.
struct Rooms : CRoomsManagerInterface {
    Rooms()
    {
        items["Key"].SetVisible(true);
        items["Box"].SetVisible(false);
    }
    bool HasItem(const std::string& room, const std::string& item) override
    {
        return room == "Hall" && items.count(item) != 0;
    }
    CSpyItem* GetItem(const std::string& room, const std::string& item) override
    {
        auto it = items.find(item);
        return room == "Hall" && it != items.end() ? &it->second : nullptr;
    }
    CRoomBase* GetRoom(const std::string&) override { return nullptr; }
    std::map<std::string, CSpyItem> items;
};

// Traps instead of using assert, so a broken rule stops the run in builds without assertions too.
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool IsDelimiter(char c)
{
    // A tab or any other control character is no delimiter and becomes part of an operand.
    return c == '(' || c == ')' || c == '&' || c == '|' || c == ' ';
}

// The text's tokens: operand runs and the one-character delimiters but spaces.
std::vector<std::string> Tokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string operand;
    for (char c : text) {
        if (!IsDelimiter(c)) {
            operand += c;
            continue;
        }
        if (!operand.empty())
            tokens.push_back(std::move(operand));
        // A moved-from string has an unspecified value, so it is emptied before the next run of
        // characters.
        operand.clear();
        if (c != ' ')
            tokens.emplace_back(1, c);
    }
    if (!operand.empty())
        tokens.push_back(std::move(operand));
    return tokens;
}

// expr := term [op expr]; term := operand | "(" expr ")". Equal precedence,
// grouping from the right. Empty when the tokens do not follow it.
class Reference {
public:
    // Keeps a reference to the tokens, which must outlive this object; the operand function is
    // stored by value.
    Reference(const std::vector<std::string>& tokens, std::function<bool(const std::string&)> operand)
        : m_tokens(tokens), m_operand(std::move(operand))
    {
    }
    std::optional<bool> Value()
    {
        auto value = Expr();
        // Leftover tokens mean the text does not follow the grammar: "a b" stops after "a" with
        // m_at 1 of 2 and gives nothing.
        return value && m_at == m_tokens.size() ? value : std::nullopt;
    }

private:
    std::optional<bool> Expr()
    {
        auto left = Term();
        if (!left || m_at == m_tokens.size() || (m_tokens[m_at] != "&" && m_tokens[m_at] != "|"))
            return left;
        const bool isAnd = m_tokens[m_at++] == "&";
        // The right side is parsed before the operator is applied, so no short circuit can leave
        // tokens unread. "a & b | c" groups as a & (b | c): with a false and the others true it
        // gives false, where grouping from the left would give true.
        auto right = Expr();
        if (!right)
            return std::nullopt;
        return isAnd ? *left && *right : *left || *right;
    }
    std::optional<bool> Term()
    {
        if (m_at == m_tokens.size())
            return std::nullopt;
        const std::string& token = m_tokens[m_at++];
        if (token == "(") {
            auto value = Expr();
            if (!value || m_at == m_tokens.size() || m_tokens[m_at] != ")")
                return std::nullopt;
            ++m_at;
            return value;
        }
        // An operator or ")" stands where an operand is due, as in "()" or "& a".
        if (token.size() == 1 && IsDelimiter(token[0]))
            return std::nullopt;
        return m_operand(token);
    }

    const std::vector<std::string>& m_tokens;
    std::function<bool(const std::string&)> m_operand;
    size_t m_at = 0;
};

void CheckCondition(std::string_view text, CHintManager& hints)
{
    int depth = 0, deepest = 0;
    bool balanced = true;
    for (char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        deepest = std::max(deepest, depth);
        // The running depth matters as well as the final one: "a)(b" ends at 0 but dips to -1, so
        // it is not balanced.
        balanced = balanced && depth >= 0;
    }
    balanced = balanced && depth == 0;

    CHintManager::Postfix postfix;
    const bool converted = CHintManager::ConvertToPostfix(std::string(text), postfix);
    // Conversion has to accept exactly the balanced texts, even those the grammar rejects, such as
    // "a b".
    Check(converted == balanced);
    if (!converted)
        return;

    const std::vector<std::string> tokens = Tokens(text);
    size_t operands = 0;
    // Tokens are never empty, so the first character can be read; a single character that is no
    // delimiter is still an operand.
    for (const auto& token : tokens)
        operands += token.size() > 1 || !IsDelimiter(token[0]);
    size_t postfixOperands = 0;
    for (const auto& token : postfix) {
        Check(!token.empty());
        const bool isOperator = token == "&" || token == "|";
        // Parentheses and spaces must be gone from the postfix form, and with the count below no
        // operand may be lost or added.
        Check(isOperator || (token.find_first_of("()&| ") == std::string::npos));
        postfixOperands += !isOperator;
    }
    Check(postfixOperands == operands);

    // Operands by their first byte, so that both values occur.
    const auto operand = [](const std::string& token) { return (static_cast<unsigned char>(token[0]) & 1) != 0; };
    // "a" is 0x61, odd, and reads as true; "b" is 0x62, even, and reads as false.
    const bool value = CHintManager::EvaluatePostfix(postfix, operand);
    // The reference parser recurses for each nested parenthesis, so very deep texts are evaluated
    // but not compared.
    if (deepest < 200) {
        Reference reference(tokens, operand);
        // A balanced text outside the grammar, such as "a &", has no expected value; evaluating it
        // only has to return.
        if (auto expected = reference.Value())
            Check(value == *expected);
    }
    hints.EvaluatePostfix(postfix);
}

void RunHints(std::string_view lines, CHintManager& hints, CHintManager& copy)
{
    std::string file = "[HINTS]\n";
    file.append(lines);
    fuzz::Shared().WriteFile("hints.ini", file);
    aOptionsFile options(fuzz::Shared().Path("hints.ini"));
    hints.Load(options);
    for (const char* room : {"Hall", "Attic", ""}) {
        hints.SetRoom(room);
        hints.Update();
        const auto& active = hints.GetActiveHints();
        for (int i = 0; i < 3; ++i) {
            const std::string name = hints.GetNextHint();
            // With hints available the name must come from the active list; without any it must be
            // empty.
            Check(hints.HasHints() ? std::find(active.begin(), active.end(), name) != active.end() : name.empty());
        }
    }

    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, hints);
    root.End();
    root.BeginLoad();
    // The copy reads the same definitions before the saved state is laid over them.
    copy.Load(options);
    aSerialize::SerializeEntity(root, copy);
    root.End();
    Check(copy.GetActiveHints() == hints.GetActiveHints());
    Check(copy.GetNextHint() == hints.GetNextHint());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Shared();
    // Static, so these outlive the managers that are given their addresses; they serve every input
    // and must not carry changes from one to the next.
    static Personages personages;
    static Inventory inventory;
    static Rooms rooms;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find('\x01');

    CHintManager hints;
    hints.Init(&personages, &rooms);
    hints.SetRoom("Hall");
    // Odd sizes run with an inventory and even ones without, so both cases are reached.
    hints.SetInventory(size % 2 ? &inventory : nullptr);
    CheckCondition(all.substr(0, cut), hints);

    // Without a 0x01 byte the whole input was the condition. A 0x01 as the last byte still runs
    // the hints, with an empty section.
    if (cut != std::string_view::npos) {
        CHintManager copy;
        copy.Init(&personages, &rooms);
        RunHints(all.substr(cut + 1), hints, copy);
    }
    return 0;
}
