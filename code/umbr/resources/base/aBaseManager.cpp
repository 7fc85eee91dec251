/*
 * Feeds the lines of list files to the LoadFile and UnloadFile of a subclass. LoadList does so at
 * once, while AddListToTask and AddFileToTask fill a queue that ExecuteTasks empties in one go or
 * LoadTasksTimed works through in timed steps, started by RewindTasks. Both ways can prefetch a
 * window of coming tasks, but loading keeps their order. m_mutex guards the queue, the open list,
 * the callback and the weights; data is copied out and the lock released before a subclass method
 * or the callback runs, as these may lock it again.
 */
#include "umbr/resources/base/aBaseManager.h"

#include "platform/core/Clock.h"
#include "platform/core/MutexLock.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

namespace {

// The task a thread is loading now, so that LoadFile can see its extra text.
struct LoadingTask {
    const aBaseManager* manager = nullptr;
    // Not owned: it points into the task LoadTask was given and is valid only while that call
    // runs.
    const std::string* extra = nullptr;
};
thread_local LoadingTask t_loading;

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

aBaseManager::aBaseManager() = default;

aBaseManager::~aBaseManager() = default;

void aBaseManager::AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                                 const std::string& extra)
{
    aLoadTask task{group, GetFileFromLine(line), line, folder, extra};
    const std::string path = GetTaskPath(task);
    plat::MutexLock lock(m_mutex);
    m_tasks.push_back(std::move(task));
    // A repeated path is logged, but its task stays queued.
    if (m_taskPaths.count(path))
        a_log("aBaseManager::AddFileToTask : Iterative adding file to task  \"%s\"", path.c_str());
    m_taskPaths.insert(path);
}

void aBaseManager::AddListToTask(const std::string& listPath, const std::string& group, const std::string& extra)
{
    std::vector<std::string> files;
    GetListFiles(listPath, files);
    OpenList(listPath);
    const std::string folder = file_getDir(listPath);
    std::vector<std::string> lines;
    {
        plat::MutexLock lock(m_mutex);
        for (m_list.First(); !m_list.IsEnd(); m_list.Next())
            lines.push_back(m_list.GetCurrent());
    }
    const int16_t n = GetListSize(listPath);
    size_t position = 0;
    for (int16_t i = 0; i < n && static_cast<size_t>(i) < lines.size(); ++i) {
        AddFileToTask(folder, lines[static_cast<size_t>(i)], group, extra);
        if (position >= files.size()) {
            a_log("aBaseManager::AddListToTask decode error! \"%s\"", listPath.c_str());
            return;
        }
        ++position;
    }
}

void aBaseManager::LoadList(const std::string& listPath, const std::string& group)
{
    OpenList(listPath);
    const std::string folder = file_getDir(listPath);
    std::vector<std::string> lines;
    {
        plat::MutexLock lock(m_mutex);
        for (m_list.First(); !m_list.IsEnd(); m_list.Next())
            lines.push_back(m_list.GetCurrent());
    }
    const int16_t n = GetListSize(listPath);
    // A negative size must become 0 before the cast, which would otherwise make it a huge count.
    const size_t count = std::min(lines.size(), static_cast<size_t>(std::max<int16_t>(n, 0)));
    const size_t window = GetPrefetchWindow();
    size_t prefetched = 0;
    for (size_t i = 0; i < count; ++i) {
        for (; window && prefetched < std::min(count, i + 1 + window); ++prefetched)
            PrefetchTask(aLoadTask{group, "", lines[prefetched], folder, ""});
        LoadFile(folder, lines[i], group);
    }
}

int16_t aBaseManager::GetListSize(const std::string& listPath)
{
    OpenList(listPath);
    plat::MutexLock lock(m_mutex);
    return static_cast<int16_t>(m_list.GetCount());
}

void aBaseManager::UnloadList(const std::string& listPath, const std::string& group)
{
    OpenList(listPath);
    std::vector<std::string> lines;
    {
        plat::MutexLock lock(m_mutex);
        for (m_list.First(); !m_list.IsEnd(); m_list.Next())
            lines.push_back(m_list.GetCurrent());
    }
    for (const std::string& line : lines)
        UnloadFile(line, group);
}

void aBaseManager::GetTasks(TaskList& tasks, const std::string& group)
{
    tasks.clear();
    plat::MutexLock lock(m_mutex);
    for (const aLoadTask& task : m_tasks)
        if (task.group == group)
            tasks.push_back(task);
}

void aBaseManager::AddTasks(const TaskList& tasks)
{
    plat::MutexLock lock(m_mutex);
    m_tasks.insert(m_tasks.end(), tasks.begin(), tasks.end());
}

void aBaseManager::UnloadTasks(const TaskList& tasks)
{
    for (const aLoadTask& task : tasks)
        UnloadFile(task.line, task.group);
}

void aBaseManager::GetListFiles(const std::string& listPath, std::vector<std::string>& files)
{
    OpenList(listPath);
    const std::string folder = file_getDir(listPath);
    std::vector<std::string> lines;
    {
        plat::MutexLock lock(m_mutex);
        for (m_list.First(); !m_list.IsEnd(); m_list.Next())
            lines.push_back(m_list.GetCurrent());
    }
    for (const std::string& line : lines)
        files.push_back(folder + GetFileFromLine(line));
}

void aBaseManager::OpenList(const std::string& listPath)
{
    plat::MutexLock lock(m_mutex);
    // Asking again for the open list reads nothing; a file changed meanwhile is read again only
    // after another list was opened.
    if (listPath == m_listPath)
        return;
    m_list.Clear();
    m_list.Load(listPath);
    m_listPath = listPath;
}

std::string aBaseManager::GetTaskPath(const aLoadTask& task) { return task.folder + task.file; }

void aBaseManager::SetLoadCallback(LoadCallback callback)
{
    plat::MutexLock lock(m_mutex);
    m_loadCallback = callback;
}

void aBaseManager::CallLoadCallback(std::string& file)
{
    LoadCallback callback;
    {
        plat::MutexLock lock(m_mutex);
        // Copied so the callback runs unlocked and may call this manager.
        callback = m_loadCallback;
    }
    if (callback)
        callback(file);
}

void aBaseManager::SetExtensionWeight(const std::string& extension, float factor, uint32_t minimum)
{
    plat::MutexLock lock(m_mutex);
    m_weights[extension] = {factor, minimum};
}

float aBaseManager::GetFileWeight(const std::string& path)
{
    uint32_t size = file_exists(path) ? file_getSize(path) : 0;
    plat::MutexLock lock(m_mutex);
    auto it = m_weights.find(file_getExt(path));
    if (it == m_weights.end())
        return static_cast<float>(size);
    // The minimum lifts small and missing files. With factor 2 and minimum 1000, 300 bytes weigh
    // 2000 and 5000 bytes weigh 10000; an extension without an entry weighs its plain size.
    if (size <= it->second.second)
        size = it->second.second;
    return it->second.first * static_cast<float>(size);
}

void aBaseManager::GetTasksWeights(WeightList& weights)
{
    // GetTaskPath may be a subclass's: ask it outside the lock.
    TaskList tasks;
    {
        plat::MutexLock lock(m_mutex);
        tasks = m_tasks;
    }
    for (const aLoadTask& task : tasks)
        weights.push_back(GetFileWeight(GetTaskPath(task)));
}

void aBaseManager::ClearTasks()
{
    {
        plat::MutexLock lock(m_mutex);
        m_tasks.clear();
        m_taskPaths.clear();
        m_prefetched = 0;
    }
    // Called after the lock is released, since a subclass may take its own locks in it.
    DropPrefetched();
}

void aBaseManager::LoadTask(const aLoadTask& task)
{
    // Saved and put back so that a LoadFile that itself runs LoadTask finds its own extra text
    // again afterwards.
    const LoadingTask outer = t_loading;
    t_loading = {this, &task.extra};
    LoadFile(task.folder, task.line, task.group);
    t_loading = outer;
}

const std::string& aBaseManager::GetLoadingExtra() const
{
    // The manager is compared so that another manager loading from inside this LoadFile does not
    // pick up this task's text.
    if (t_loading.manager == this && t_loading.extra)
        return *t_loading.extra;
    return EmptyText();
}

void aBaseManager::ExecuteTasks()
{
    TaskList tasks;
    {
        plat::MutexLock lock(m_mutex);
        tasks = m_tasks;
        m_cursor = End;
    }
    const size_t window = GetPrefetchWindow();
    size_t prefetched = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        for (; window && prefetched < std::min(tasks.size(), i + 1 + window); ++prefetched)
            PrefetchTask(tasks[prefetched]);
        LoadTask(tasks[i]);
    }
    ClearTasks();
}

bool aBaseManager::HasTaskPath(const std::string& path)
{
    plat::MutexLock lock(m_mutex);
    return m_taskPaths.count(path) != 0;
}

void aBaseManager::RewindTasks()
{
    {
        plat::MutexLock lock(m_mutex);
        // The End position makes LoadTasksTimed return at once, so a new pass over the queue has
        // to start here.
        m_cursor = m_tasks.empty() ? End : 0;
        // Prefetched results are dropped below, so they must be requested again from the first
        // task.
        m_prefetched = 0;
    }
    DropPrefetched();
}

bool aBaseManager::IsTasksDone()
{
    plat::MutexLock lock(m_mutex);
    return m_cursor == End || m_cursor >= m_tasks.size();
}

size_t aBaseManager::GetTaskCount()
{
    plat::MutexLock lock(m_mutex);
    return m_tasks.size();
}

void aBaseManager::GetQueuedTasks(TaskList& tasks)
{
    plat::MutexLock lock(m_mutex);
    tasks = m_tasks;
}

void aBaseManager::LoadTasksTimed(WeightList& weights, aLoadStepState& state)
{
    const size_t window = GetPrefetchWindow();
    for (;;) {
        aLoadTask task;
        TaskList ahead;
        {
            plat::MutexLock lock(m_mutex);
            if (m_cursor == End || m_cursor >= m_tasks.size())
                return;
            task = m_tasks[m_cursor];
            if (window) {
                const size_t end = std::min(m_tasks.size(), m_cursor + 1 + window);
                // Starts after what earlier rounds requested. With window 2 and 5 tasks, cursor 0
                // takes tasks 0 to 2 and cursor 1 only task 3.
                for (size_t i = std::max(m_prefetched, m_cursor); i < end; ++i)
                    ahead.push_back(m_tasks[i]);
                m_prefetched = std::max(m_prefetched, end);
            }
            // Moved on before the task is loaded, so IsTasksDone is already true while the last
            // task still loads.
            if (++m_cursor >= m_tasks.size())
                m_cursor = End;
        }
        for (const aLoadTask& next : ahead)
            PrefetchTask(next);
        // The front weight belongs to the task about to load, so weights must match the queue from
        // the cursor on.
        if (!weights.empty()) {
            state.accumulatedWeight += weights.front();
            weights.pop_front();
        }
        LoadTask(task);

        const float elapsed = static_cast<float>(plat::clock::Ticks() - state.startTick);
        float projected = 0.f;
        if (elapsed > 0.f) {
            const float next = weights.empty() ? 0.f : weights.front();
            // Estimates the total time once the next task is done, at the speed so far: weight 300
            // in 30 ticks is 10 per tick, so a next weight of 200 gives (200 + 300) / 10 = 50
            // ticks.
            projected = (next + state.accumulatedWeight) / (state.accumulatedWeight / elapsed);
        }
        // Tested after loading, so a step loads at least one waiting task whatever the budget. The
        // negated less-than also ends the step when projected is NaN, as when all weights are 0 (0
        // / 0).
        if (IsTasksDone() || !(projected < static_cast<float>(state.budget)))
            return;
    }
}
