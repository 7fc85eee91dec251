#pragma once
#include "platform/core/Mutex.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/resources/base/aLoadStepState.h"
#include "umbr/resources/base/aLoadTask.h"
#include "umbr/util/aRoot.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Base of the list-driven resource managers. A list file holds one resource
// line per line; the subclass decides what a line means (its file part, the
// resource it makes and the name it is registered under). Lines are loaded at
// once, or queued as tasks and loaded later in time-budgeted steps.
//
// Queue, cursor, path set, weights and open list are guarded by the manager's
// own lock, which is never held while a subclass operation runs: the loading
// thread works the queue while the main thread may still ask about it.
class aBaseManager : public aRoot {
public:
    using LoadCallback = void (*)(std::string& file);
    using TaskList = std::vector<aLoadTask>;
    using WeightList = std::deque<float>;

    aBaseManager();
    ~aBaseManager() override;
    aBaseManager(const aBaseManager&) = delete;
    aBaseManager& operator=(const aBaseManager&) = delete;

    // Queues one line; a path queued before is logged and queued again.
    virtual void AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                               const std::string& extra);
    // Queues every line of a list file.
    virtual void AddListToTask(const std::string& listPath, const std::string& group, const std::string& extra);
    // Loads every line of a list file at once.
    virtual void LoadList(const std::string& listPath, const std::string& group);
    // Lines of the list (16-bit, as lists have always been counted).
    virtual int16_t GetListSize(const std::string& listPath);
    // Removes what the line registered; false when it was not registered.
    virtual bool UnloadFile(const std::string& line, const std::string& group) = 0;
    virtual void UnloadList(const std::string& listPath, const std::string& group);
    // Copies of the queued tasks of exactly that group, in queue order.
    virtual void GetTasks(TaskList& tasks, const std::string& group);
    // Appends copies of the tasks to the queue (the path set is not touched).
    virtual void AddTasks(const TaskList& tasks);
    virtual void UnloadTasks(const TaskList& tasks);
    // Appends folder of the list + file part of each line.
    virtual void GetListFiles(const std::string& listPath, std::vector<std::string>& files);
    // The file part of a line; "" (logged by the subclass) when it cannot be decoded.
    virtual std::string GetFileFromLine(const std::string& line) = 0;
    // Reads the list unless it is the one opened last (exact path match).
    virtual void OpenList(const std::string& listPath);
    // Decodes the line, makes the resource from folder + file and registers it.
    virtual void LoadFile(const std::string& folder, const std::string& line, const std::string& group) = 0;
    // folder + file of a task.
    virtual std::string GetTaskPath(const aLoadTask& task);

    void SetLoadCallback(LoadCallback callback);
    void SetExtensionWeight(const std::string& extension, float factor, uint32_t minimum);
    // Estimated cost of loading the file: its size times its extension's factor.
    float GetFileWeight(const std::string& path);
    // Appends the weight of every queued task, in queue order.
    void GetTasksWeights(WeightList& weights);
    void ClearTasks();
    // Loads every queued task, then empties the queue and the path set.
    void ExecuteTasks();
    bool HasTaskPath(const std::string& path);
    void RewindTasks();
    bool IsTasksDone();
    // Loads tasks from the cursor while the projected step time stays under the
    // budget; at least one. Pops one weight per task loaded.
    void LoadTasksTimed(WeightList& weights, aLoadStepState& state);

    // Inspection.
    size_t GetTaskCount();
    // Copies of every queued task, in queue order.
    void GetQueuedTasks(TaskList& tasks);

protected:
    // Calls the load callback when one is set.
    void CallLoadCallback(std::string& file);
    // The extra text of the task this thread is loading for this manager now;
    // "" when LoadFile was not called for a queued task.
    const std::string& GetLoadingExtra() const;

    // How many tasks past the one being loaded are handed to PrefetchTask
    // before their turn (0: none).
    virtual size_t GetPrefetchWindow() { return 0; }
    // A line whose LoadFile comes soon, in the order the loads will come;
    // called on the loading thread outside the manager's lock. LoadFile still
    // loads and registers, in its own order.
    virtual void PrefetchTask(const aLoadTask& task) { (void)task; }
    // What PrefetchTask began and no LoadFile took is not wanted any more.
    virtual void DropPrefetched() {}

private:
    static constexpr size_t End = static_cast<size_t>(-1);

    // Loads one task with its extra text visible to LoadFile.
    void LoadTask(const aLoadTask& task);

    plat::Mutex m_mutex;
    LoadCallback m_loadCallback GUARDED_BY(m_mutex) = nullptr;
    aStringList m_list GUARDED_BY(m_mutex);
    std::string m_listPath GUARDED_BY(m_mutex);
    std::set<std::string> m_taskPaths GUARDED_BY(m_mutex);
    TaskList m_tasks GUARDED_BY(m_mutex);
    size_t m_cursor GUARDED_BY(m_mutex) = End; // a task index or End; appending keeps End
    size_t m_prefetched GUARDED_BY(m_mutex) = 0; // the tasks before this index went to PrefetchTask
    std::map<std::string, std::pair<float, uint32_t>> m_weights GUARDED_BY(m_mutex);
};
