#pragma once
// Inside platform/profile: the table that finds a section, or a key line of a big section, by
// its name.
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace profile {

// Folded names -> the first section, or the first key line of a section, of that name: one flat
// array of hashes and places, open addressed, whose names are compared where they lie in the
// text. A register's thousands of clients are looked up here; a map of separately stored string
// keys chased scattered memory at every look-up, so the time grew faster than the register.
//
// A place is a number the owner gives (a section's index in its document, a line's index in its
// section), and the table only ever holds such numbers: they stay valid because the owner never
// erases what they count (a removed line or section is only marked removed) and puts new lines
// after every place it has indexed (Document::SetValue). Whoever breaks that must rebuild the
// table.
class NameIndex
{
public:
    // The place whose name `same` confirms, or -1.
    template <typename Same> qsizetype Find(quint32 hash, const Same& same) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.place < 0)
                return -1;
            if (slot.hash == hash && same(slot.place))
                return slot.place;
        }
    }
    // Adds the place unless its name is already there: the first of a name wins.
    template <typename Same> void Add(quint32 hash, qsizetype place, const Same& same)
    {
        if (Find(hash, same) < 0)
            Put(hash, place);
    }
    // Adds a place whose name is not there.
    void Put(quint32 hash, qsizetype place)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        size_t i = hash & Mask();
        while (m_slots[i].place >= 0)
            i = (i + 1) & Mask();
        m_slots[i] = { hash, qint32(place) };
        ++m_count;
    }
    void Remove(quint32 hash, qsizetype place)
    {
        if (m_slots.empty())
            return;
        size_t i = hash & Mask();
        while (m_slots[i].place >= 0 && m_slots[i].place != place)
            i = (i + 1) & Mask();
        if (m_slots[i].place < 0)
            return;
        --m_count;
        // The slots after it that it kept from their home slot move back, so no search stops
        // short of them at the gap.
        for (size_t j = i;;) {
            m_slots[i].place = -1;
            for (;;) {
                j = (j + 1) & Mask();
                if (m_slots[j].place < 0)
                    return;
                const size_t home = m_slots[j].hash & Mask();
                const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
                if (!stays)
                    break;
            }
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    qsizetype Bytes() const { return qsizetype(m_slots.capacity() * sizeof(Slot)); }

private:
    struct Slot
    {
        quint32 hash = 0;
        qint32 place = -1;
    };
    size_t Mask() const { return m_slots.size() - 1; }
    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.place >= 0)
                Put(slot.hash, slot.place);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace profile
