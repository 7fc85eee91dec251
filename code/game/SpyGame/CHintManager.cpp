/*
 * Turns hint conditions into postfix token lists once, in Load, and evaluates them again on each
 * Update against the current room, the inventory, the rooms' items and the personages' room
 * visits. Hints whose condition holds sit in m_active, and GetNextHint walks that list in a circle
 * through m_cursor. After an Update the cursor is at the end only when the list is empty, so code
 * that changes the list has to keep the cursor valid. EvaluatePostfix also takes a caller's own
 * operand rule, which lets the same condition language serve other data.
 */
#include "game/SpyGame/CHintManager.h"

#include "game/SpyGame/CHintInventory.h"
#include "game/SpyGame/CHintPersonages.h"
#include "game/SpyGame/items/CRoomsManagerInterface.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// A space ends an operand, so operand names cannot contain one. '!' and '@' are not delimiters:
// they stay part of the operand for EvaluateOperand to read.
bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '&' || c == '|' || c == ' ';
}

// An operand can never equal one of these, since both characters are delimiters, so the text alone
// tells operators from operands.
bool IsOperator(const std::string& token)
{
    return token == "&" || token == "|";
}

} // namespace

CHintManager::CHintManager() : aSerializeEntity("<HintsManager>", 0) {}

CHintManager::~CHintManager() = default;

// The pointers are only kept, not owned, and either may be null: the conditions that need them
// then test as false before any '!'.
void CHintManager::Init(CHintPersonages* personages, CRoomsManagerInterface* rooms)
{
    m_personages = personages;
    m_rooms = rooms;
}

void CHintManager::Load(aOptionsFile& options)
{
    m_hints.clear();
    if (options.SelectSection("HINTS")) {
        for (bool more = options.FirstKey(); more && !options.IsKeysEnd(); more = options.NextKey()) {
            Postfix postfix;
            // A condition with unbalanced parentheses is skipped, and its hint does not exist from
            // then on.
            if (!ConvertToPostfix(options.GetKeyValue(), postfix))
                continue;
            const std::string name = options.GetKeyName();
            // A repeated name is logged, and the later condition replaces the earlier one.
            if (m_hints.count(name))
                a_log("CHintManager. Hint \"%s\" exist!", name.c_str());
            m_hints[name] = std::move(postfix);
        }
    }
    m_active.clear();
    // Clearing the list invalidates an iterator to any of its elements, so the cursor is set anew.
    m_cursor = m_active.end();
}

void CHintManager::SetRoom(const std::string& room)
{
    m_room = room;
}

void CHintManager::SetInventory(CHintInventory* inventory)
{
    m_inventory = inventory;
}

// Works in two passes: the first drops active hints that no longer hold, the second adds those
// that have begun to.
void CHintManager::Update()
{
    std::set<std::string> removed;
    for (auto it = m_active.begin(); it != m_active.end();) {
        auto hint = m_hints.find(*it);
        if (hint != m_hints.end() && EvaluatePostfix(hint->second)) {
            ++it;
            continue;
        }
        // Names dropped now are left out of the second pass, so a hint can come back at the next
        // Update at the earliest.
        removed.insert(*it);
        // Compared before the erase, which invalidates the iterator; a cursor on the dropped hint
        // moves on to its successor.
        const bool atCursor = it == m_cursor;
        it = m_active.erase(it);
        if (atCursor)
            m_cursor = it;
    }
    if (m_cursor == m_active.end())
        m_cursor = m_active.begin();

    std::vector<std::string> added;
    for (const auto& [name, postfix] : m_hints) {
        if (removed.count(name) || std::find(m_active.begin(), m_active.end(), name) != m_active.end())
            continue;
        if (EvaluatePostfix(postfix))
            added.push_back(name);
    }
    // Inserting before the cursor puts new hints last in the rotation: with a, b, c and the cursor
    // on b, a new d gives a, d, b, c, handed out as b, c, a, d. An empty list leaves the cursor at
    // the end, hence the check that follows.
    m_active.insert(m_cursor, added.begin(), added.end());
    if (m_cursor == m_active.end())
        m_cursor = m_active.begin();
}

std::string CHintManager::GetNextHint()
{
    if (m_cursor == m_active.end())
        return {};
    // Copied before the cursor steps on; the wrap below makes a single active hint come up on
    // every call.
    std::string name = *m_cursor;
    if (++m_cursor == m_active.end())
        m_cursor = m_active.begin();
    return name;
}

bool CHintManager::HasHints() const
{
    return !m_active.empty();
}

// Operators wait on a stack until a ')' or the end of the text, with no comparison of precedence,
// and this is what groups them from the right. "a & b | c" becomes a b c | &, that is a & (b | c),
// while "(a & b) | c" becomes a b & c |. When it returns false, `postfix` may hold a partial list.
bool CHintManager::ConvertToPostfix(const std::string& text, Postfix& postfix)
{
    postfix.clear();
    std::string operand;
    std::vector<char> operators;
    int open = 0;
    for (char c : text) {
        if (!IsDelimiter(c)) {
            operand += c;
            continue;
        }
        // The pending operand goes out before its delimiter is handled, otherwise a ')' would emit
        // its operators ahead of their last operand.
        if (!operand.empty()) {
            postfix.push_back(operand);
            operand.clear();
        }
        switch (c) {
        case ')': {
            auto it = operators.rbegin();
            for (; it != operators.rend() && *it != '('; ++it)
                postfix.emplace_back(1, *it);
            // A ')' without a matching '(' fails at once, so `open` never falls below zero and the
            // check after the loop finds only unclosed '('.
            if (it == operators.rend())
                return false;
            // it.base() is one past the '(': drop it and all above.
            operators.erase(std::prev(it.base()), operators.end());
            --open;
            break;
        }
        case '(':
            ++open;
            operators.push_back('(');
            break;
        case '&':
        case '|':
            operators.push_back(c);
            break;
        default:
            break;
        }
    }
    if (open != 0)
        return false;
    if (!operand.empty())
        postfix.push_back(operand);
    for (auto it = operators.rbegin(); it != operators.rend(); ++it)
        postfix.emplace_back(1, *it);
    return true;
}

// There is no short circuit: the rule is called for operands on both sides of an operator, even
// when the left one already decides the result.
bool CHintManager::EvaluatePostfix(const Postfix& postfix, const OperandRule& operand)
{
    // The values left of the walk: an operator takes the last two.
    std::vector<bool> values;
    values.reserve(postfix.size());
    for (const auto& token : postfix) {
        if (!IsOperator(token)) {
            values.push_back(operand(token));
            continue;
        }
        if (values.size() < 2)
            return false;
        const bool right = values.back();
        values.pop_back();
        const bool left = values.back();
        values.back() = token == "&" ? left && right : left || right;
    }
    return !values.empty() && values.front();
}

bool CHintManager::EvaluatePostfix(const Postfix& postfix)
{
    return EvaluatePostfix(postfix, [this](const std::string& operand) { return EvaluateOperand(operand); });
}

// An operand with a room part asks about an item, one without asks about a room. A trailing '?'
// asks whether the current personage has ever entered the room: "Hall?" looks up the count for
// "Hall", while "Hall" is true only while it is the current room.
bool CHintManager::EvaluateOperand(const std::string& operand)
{
    std::string text = operand;
    const bool negate = !text.empty() && text[0] == '!';
    if (negate)
        text.erase(0, 1);
    else if (!text.empty() && text[0] == '@')
        return text.size() > 1 && text[1] == '1';
    // Nothing to test: no value either way.
    if (text.empty() || text == ":")
        return false;

    const ItemKey key(text);
    bool value = false;
    if (key.room.empty()) {
        if (!key.name.empty() && key.name.back() == '?') {
            const std::string room = key.name.substr(0, key.name.size() - 1);
            value = m_personages && m_personages->GetCurrentRoomEnterCount(room) != 0;
        } else {
            value = key.name == m_room;
        }
    } else if (key.room == ItemKey::InventoryRoom && m_inventory) {
        value = m_inventory->HasItem(key.ToString());
    } else if (m_rooms && m_rooms->HasItem(key.room, key.name)) {
        const CSpyItem* item = m_rooms->GetItem(key.room, key.name);
        // Being in the room is not enough: a hidden item counts as absent.
        value = item && item->IsVisible();
    }
    // Negation comes last, so '!' turns a missing item, or a manager that was not set, into true.
    return negate ? !value : value;
}

void CHintManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD) {
        // The cursor is saved as a name, since an iterator means nothing in another session; an
        // empty name stands for the end.
        std::string atCursor = m_cursor == m_active.end() ? std::string() : *m_cursor;
        aSerialize::SerializeStringList(unit, m_active);
        aSerialize::SerializeString(unit, atCursor);
        return;
    }
    // Read aside: a broken block leaves the list and its cursor as they were.
    std::list<std::string> active;
    std::string atCursor;
    aSerialize::SerializeStringList(unit, active);
    aSerialize::SerializeString(unit, atCursor);
    m_active = std::move(active);
    // Set only after the move, because it must point into the new list. A name not found there
    // leaves the cursor at the end, and the next Update moves it to the first hint.
    m_cursor = atCursor.empty() ? m_active.end() : std::find(m_active.begin(), m_active.end(), atCursor);
}
