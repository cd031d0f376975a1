// Reference for the solution search, written the plain way: a heap tree of Node with four
// children per expanded node, the open test walking the ancestors, and recursion. Slow on
// purpose; tests and the benchmark hold FindSolution against it. Header-only; logs through
// DebugLog like the real search. An optional node limit lets tests skip boards too big for it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CanRoll.h"
#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/MapData.h"

namespace tumbrix::test_support {

class LiteralSearch {
public:
    using Node = FindSolution::Node;

    // Thrown when `nodeLimit` expansions were not enough; the board is then too big to compare.
    struct TooLarge : std::runtime_error {
        TooLarge() : std::runtime_error("literal search: node limit reached") {}
    };

    std::int32_t totalSolution = 0;
    std::int32_t levelCount = 0;
    bool Stop = false;
    MapData map;
    CubePosition cube;
    std::int32_t step = 0;
    std::vector<std::int32_t> path;

    std::int64_t nodeLimit = 0;  // 0 = none
    std::int64_t nodesExpanded = 0;

    void Find() {
        Stop = false;
        totalSolution = 0;
        levelCount = 0;
        nodesExpanded = 0;
        testRoll = CanRoll{};
        testRoll.map = &map;
        startNode = std::make_unique<Node>();
        startNode->position = cube;
        solutionNode.clear();
        StartSearch(startNode.get());
    }

private:
    bool TestRoll(std::int32_t direction) {
        switch (direction) {
            case 0:
                return testRoll.Up();
            case 1:
                return testRoll.Right();
            case 2:
                return testRoll.Down();
            case 3:
                return testRoll.Left();
            default:
                return false;
        }
    }

    void StartSearch(Node* node) {
        DebugLog("Start ....");
        SearchAllDirection(node);
        const auto n = static_cast<std::int32_t>(solutionNode.size());
        if (n == 0) {
            path.clear();
            step = 0;
            DebugLog("No Solution");
            return;
        }
        DebugLog("Total Solution : " + std::to_string(n));
        const Node* chosen = solutionNode.front();
        for (const Node* candidate : solutionNode) {
            if (candidate->count < chosen->count) chosen = candidate;
        }
        step = chosen->count;
        path.assign(static_cast<std::size_t>(step), 0);
        const Node* walk = chosen;
        for (std::int32_t entry = step - 1; entry >= 0; --entry) {
            path[static_cast<std::size_t>(entry)] = walk->direction;
            walk = walk->parent;
        }
    }

    void SearchAllDirection(Node* node) {
        if (Stop) return;
        if (nodeLimit > 0 && nodesExpanded >= nodeLimit) throw TooLarge();
        ++nodesExpanded;
        for (auto& slot : node->child) slot = std::make_unique<Node>(node);
        levelCount = node->count;
        for (std::int32_t i = 0; i < 4; ++i) {
            testRoll.cube = node->position;
            if (!TestRoll(i)) continue;
            Node* child = node->child[static_cast<std::size_t>(i)].get();
            child->position = testRoll.cube;
            child->direction = i;
            if (child->isEqual(node->parent)) continue;
            if (child->position == map.cubeFinalPosition) {
                solutionNode.push_back(child);
                totalSolution = static_cast<std::int32_t>(solutionNode.size());
                if (solutionNode.size() > 30) {
                    Stop = true;
                    DebugLog("Too many Soultion");
                }
                return;
            }
            if (child->isOpenNode()) SearchAllDirection(child);
        }
    }

    CanRoll testRoll;
    std::unique_ptr<Node> startNode;
    std::vector<Node*> solutionNode;  // not owned: nodes of the tree under startNode
};

}  // namespace tumbrix::test_support
