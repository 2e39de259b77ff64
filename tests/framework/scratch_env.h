/*
 * Isolates tests that need the framework without a running game. SetUp saves the global paths,
 * points them at its own folders, clears the shared state and then starts collecting error
 * messages, which a test reads through Errors. TearDown undoes this, with the listener removed
 * first.
 */
#pragma once
// A fresh persistent data folder per test, the build's content root, silent echo, and the
// framework's shared state reset before and after.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "framework/local_clock.h"
#include "framework/localization.h"
#include "framework/log_system.h"

namespace Framework::testing {

class ScratchEnv : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("village_fw_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        oldData_ = engine::Paths::PersistentDataPath();
        oldContent_ = engine::Paths::ContentRoot();
        engine::Paths::SetPersistentDataPath(dir_ / "data");
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        engine::Log::SetEcho(false, false);
        ResetShared();
        listener_ = engine::Log::SubscribeThreaded([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Error) {
                // Messages can arrive from other threads, so the list is guarded here and in
                // Errors.
                std::lock_guard lock(errorsMutex_);
                errors_.push_back(e.message);
            }
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is.
        engine::Log::Unsubscribe(listener_);
        ResetShared();
        engine::Paths::SetPersistentDataPath(oldData_);
        engine::Paths::SetContentRoot(oldContent_);
        engine::Log::SetEcho(false, true);
        std::filesystem::remove_all(dir_);
    }
    static void ResetShared() {
        LogSystem::DestroyInstance();
        DataStore::Reset();
        EncryptTool::Reset();
        Localization::Clear();
        LocalClock::SetSource({});
    }
    std::vector<std::string> Errors() {
        // The list is copied under the lock, so the caller can read it while more errors arrive.
        std::lock_guard lock(errorsMutex_);
        return errors_;
    }
    std::filesystem::path Data() const { return dir_ / "data"; }

    std::filesystem::path dir_;

private:
    std::string oldData_, oldContent_;
    int listener_ = 0;
    std::mutex errorsMutex_;
    std::vector<std::string> errors_;
};

}  // namespace Framework::testing
