#include "pairing/Matching.h"

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

// Edmonds' search for augmenting paths over a matrix graph. Odd cycles of the alternating
// forest (blossoms) are shrunk by pointing their vertices at a common base.
class CardinalitySearch {
public:
    explicit CardinalitySearch(const PairGraph& graph)
        : m_g(graph),
          m_n(graph.size()),
          m_mate(m_n, -1),
          m_parent(m_n, -1),
          m_base(m_n, 0),
          m_even(m_n, 0),
          m_inBlossom(m_n, 0),
          m_onPath(m_n, 0) {}

    CardinalityMatching run() {
        // A greedy start leaves few vertices for the searches.
        for (int v = 0; v < m_n; ++v) {
            if (m_mate[v] != -1) continue;
            for (int w = v + 1; w < m_n; ++w) {
                if (m_mate[w] == -1 && m_g.allowed(v, w)) {
                    m_mate[v] = w;
                    m_mate[w] = v;
                    break;
                }
            }
        }
        for (int v = 0; v < m_n; ++v) {
            if (m_mate[v] != -1) continue;
            int end = search(v);
            if (end != -1) augment(end);
        }
        CardinalityMatching result;
        result.mate = m_mate;
        result.canBeLeftOut.assign(m_n, 0);
        for (int v = 0; v < m_n; ++v) {
            if (m_mate[v] != -1) {
                ++result.pairs;
                continue;
            }
            // The matching is maximum, so the search from an unmatched vertex finds no path;
            // the vertices it reaches at an even distance are those another matching of the
            // same size leaves out instead.
            search(v);
            for (int w = 0; w < m_n; ++w) {
                if (m_even[w]) result.canBeLeftOut[w] = 1;
            }
        }
        result.pairs /= 2;
        return result;
    }

private:
    int commonBase(int a, int b) {
        std::fill(m_onPath.begin(), m_onPath.end(), 0);
        while (true) {
            a = m_base[a];
            m_onPath[a] = 1;
            if (m_mate[a] == -1) break;
            a = m_parent[m_mate[a]];
        }
        while (true) {
            b = m_base[b];
            if (m_onPath[b]) return b;
            b = m_parent[m_mate[b]];
        }
    }

    void markPath(int v, int base, int child) {
        while (m_base[v] != base) {
            m_inBlossom[m_base[v]] = 1;
            m_inBlossom[m_base[m_mate[v]]] = 1;
            m_parent[v] = child;
            child = m_mate[v];
            v = m_parent[m_mate[v]];
        }
    }

    // Grows the alternating tree from root; returns the unmatched vertex at the end of an
    // augmenting path, or -1.
    int search(int root) {
        std::fill(m_even.begin(), m_even.end(), 0);
        std::fill(m_parent.begin(), m_parent.end(), -1);
        for (int v = 0; v < m_n; ++v) m_base[v] = v;
        m_queue.clear();
        m_even[root] = 1;
        m_queue.push_back(root);
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            const int v = m_queue[head];
            for (int to = 0; to < m_n; ++to) {
                if (!m_g.allowed(v, to) || m_base[v] == m_base[to] || m_mate[v] == to) continue;
                if (to == root || (m_mate[to] != -1 && m_parent[m_mate[to]] != -1)) {
                    // An edge between two even vertices closes a blossom.
                    const int base = commonBase(v, to);
                    std::fill(m_inBlossom.begin(), m_inBlossom.end(), 0);
                    markPath(v, base, to);
                    markPath(to, base, v);
                    for (int x = 0; x < m_n; ++x) {
                        if (!m_inBlossom[m_base[x]]) continue;
                        m_base[x] = base;
                        if (!m_even[x]) {
                            m_even[x] = 1;
                            m_queue.push_back(x);
                        }
                    }
                } else if (m_parent[to] == -1) {
                    m_parent[to] = v;
                    if (m_mate[to] == -1) return to;
                    const int next = m_mate[to];
                    m_even[next] = 1;
                    m_queue.push_back(next);
                }
            }
        }
        return -1;
    }

    void augment(int v) {
        while (v != -1) {
            const int pv = m_parent[v];
            const int next = m_mate[pv];
            m_mate[v] = pv;
            m_mate[pv] = v;
            v = next;
        }
    }

    const PairGraph& m_g;
    const int m_n;
    std::vector<int> m_mate;
    std::vector<int> m_parent;
    std::vector<int> m_base;
    std::vector<char> m_even;
    std::vector<char> m_inBlossom;
    std::vector<char> m_onPath;
    std::vector<int> m_queue;
};

// The primal-dual blossom algorithm for a maximum-weight matching of greatest size. Vertices
// are 0 .. n - 1, blossoms n .. 2n - 1. Edge k has the endpoints 2k and 2k + 1; an endpoint p
// names the vertex endpoint(p), and p ^ 1 the other end of the same edge. The vertex duals
// and the blossom duals are kept so that an edge's slack is dual(i) + dual(j) - 2 weight, with
// the weights doubled so that every dual change stays whole.
//
// The plain start gives every vertex the same dual, the greatest weight. The quick start gives
// each vertex its own heaviest weight and matches at once the pairs that are the heaviest for
// both their players; every edge still has a slack of at least 0 and every matched edge none.
// When the matching found from there covers every vertex, those conditions prove it the
// heaviest complete matching. Otherwise the free vertices began with different duals, which
// the proof for an incomplete matching needs equal, and the caller searches again from the
// plain start.
class WeightedSearch {
public:
    WeightedSearch(int n, const std::vector<WeightedPair>& pairs, bool quickStart)
        : m_n(n), m_pairs(pairs), m_e(static_cast<int>(pairs.size())) {
        m_weight.resize(m_e);
        std::int64_t maxWeight = 0;
        for (int k = 0; k < m_e; ++k) {
            m_weight[k] = 2 * pairs[k].weight;
            maxWeight = std::max(maxWeight, m_weight[k]);
        }
        m_endpoint.resize(2 * m_e);
        m_neighbours.assign(n, {});
        for (int k = 0; k < m_e; ++k) {
            m_endpoint[2 * k] = pairs[k].a;
            m_endpoint[2 * k + 1] = pairs[k].b;
            m_neighbours[pairs[k].a].push_back(2 * k + 1);
            m_neighbours[pairs[k].b].push_back(2 * k);
        }
        m_mate.assign(n, -1);
        m_label.assign(2 * n, 0);
        m_labelEnd.assign(2 * n, -1);
        m_inBlossom.resize(n);
        for (int v = 0; v < n; ++v) m_inBlossom[v] = v;
        m_blossomParent.assign(2 * n, -1);
        m_childs.assign(2 * n, {});
        m_endps.assign(2 * n, {});
        m_blossomBase.assign(2 * n, -1);
        for (int v = 0; v < n; ++v) m_blossomBase[v] = v;
        m_bestEdge.assign(2 * n, -1);
        m_bestEdges.assign(2 * n, {});
        m_hasBestEdges.assign(2 * n, 0);
        for (int b = 2 * n - 1; b >= n; --b) m_unused.push_back(b);
        m_dual.assign(2 * n, 0);
        m_allowed.assign(m_e, 0);
        if (!quickStart) {
            for (int v = 0; v < n; ++v) m_dual[v] = maxWeight;
            return;
        }
        for (int k = 0; k < m_e; ++k) {
            m_dual[pairs[k].a] = std::max(m_dual[pairs[k].a], m_weight[k]);
            m_dual[pairs[k].b] = std::max(m_dual[pairs[k].b], m_weight[k]);
        }
        for (int k = 0; k < m_e; ++k) {
            const int a = pairs[k].a;
            const int b = pairs[k].b;
            if (m_mate[a] == -1 && m_mate[b] == -1 && slack(k) == 0) {
                m_mate[a] = 2 * k + 1;
                m_mate[b] = 2 * k;
            }
        }
    }

    bool complete() const { return std::find(m_mate.begin(), m_mate.end(), -1) == m_mate.end(); }

    std::vector<int> run() {
        for (int stage = 0; stage < m_n; ++stage) {
            if (!augmentOnce()) break;
            // Blossoms whose dual came down to 0 are taken apart at the end of the stage.
            for (int b = m_n; b < 2 * m_n; ++b) {
                if (m_blossomParent[b] == -1 && m_blossomBase[b] >= 0 && m_label[b] == 1 &&
                    m_dual[b] == 0) {
                    expandBlossom(b, true);
                }
            }
        }
        std::vector<int> partner(m_n, -1);
        for (int v = 0; v < m_n; ++v) {
            if (m_mate[v] >= 0) partner[v] = m_endpoint[m_mate[v]];
        }
        return partner;
    }

private:
    std::int64_t slack(int k) const {
        return m_dual[m_pairs[k].a] + m_dual[m_pairs[k].b] - 2 * m_weight[k];
    }

    void leaves(int b, std::vector<int>& out) const {
        if (b < m_n) {
            out.push_back(b);
            return;
        }
        for (int child : m_childs[b]) leaves(child, out);
    }

    std::vector<int> leavesOf(int b) const {
        std::vector<int> out;
        leaves(b, out);
        return out;
    }

    // Index j of a blossom's cyclic lists, which may run below 0.
    static int wrap(int j, int size) { return ((j % size) + size) % size; }

    void assignLabel(int w, int t, int p) {
        const int b = m_inBlossom[w];
        m_label[w] = m_label[b] = t;
        m_labelEnd[w] = m_labelEnd[b] = p;
        m_bestEdge[w] = m_bestEdge[b] = -1;
        if (t == 1) {
            leaves(b, m_queue);
        } else {
            // The base's partner becomes an outer vertex.
            const int base = m_blossomBase[b];
            assignLabel(m_endpoint[m_mate[base]], 1, m_mate[base] ^ 1);
        }
    }

    // Traces back from two outer vertices: the base of the new blossom when the paths meet,
    // -1 when they end at two different roots (an augmenting path).
    int scanBlossom(int v, int w) {
        std::vector<int> path;
        int base = -1;
        while (v != -1 || w != -1) {
            int b = m_inBlossom[v];
            if (m_label[b] & 4) {
                base = m_blossomBase[b];
                break;
            }
            path.push_back(b);
            m_label[b] = 5;
            if (m_labelEnd[b] == -1) {
                v = -1;
            } else {
                v = m_endpoint[m_labelEnd[b]];
                b = m_inBlossom[v];
                v = m_endpoint[m_labelEnd[b]];
            }
            if (w != -1) std::swap(v, w);
        }
        for (int b : path) m_label[b] = 1;
        return base;
    }

    void addBlossom(int base, int k) {
        int v = m_pairs[k].a;
        int w = m_pairs[k].b;
        const int bb = m_inBlossom[base];
        int bv = m_inBlossom[v];
        int bw = m_inBlossom[w];
        const int b = m_unused.back();
        m_unused.pop_back();
        m_blossomBase[b] = base;
        m_blossomParent[b] = -1;
        m_blossomParent[bb] = b;
        std::vector<int>& path = m_childs[b];
        std::vector<int>& endps = m_endps[b];
        path.clear();
        endps.clear();
        while (bv != bb) {
            m_blossomParent[bv] = b;
            path.push_back(bv);
            endps.push_back(m_labelEnd[bv]);
            v = m_endpoint[m_labelEnd[bv]];
            bv = m_inBlossom[v];
        }
        path.push_back(bb);
        std::reverse(path.begin(), path.end());
        std::reverse(endps.begin(), endps.end());
        endps.push_back(2 * k);
        while (bw != bb) {
            m_blossomParent[bw] = b;
            path.push_back(bw);
            endps.push_back(m_labelEnd[bw] ^ 1);
            w = m_endpoint[m_labelEnd[bw]];
            bw = m_inBlossom[w];
        }
        m_label[b] = 1;
        m_labelEnd[b] = m_labelEnd[bb];
        m_dual[b] = 0;
        for (int leaf : leavesOf(b)) {
            if (m_label[m_inBlossom[leaf]] == 2) m_queue.push_back(leaf);
            m_inBlossom[leaf] = b;
        }
        // The least-slack edge from the new blossom to every other outer blossom.
        std::vector<int> bestTo(2 * m_n, -1);
        auto consider = [&](int edge) {
            int i = m_pairs[edge].a;
            int j = m_pairs[edge].b;
            if (m_inBlossom[j] == b) std::swap(i, j);
            const int bj = m_inBlossom[j];
            if (bj != b && m_label[bj] == 1 &&
                (bestTo[bj] == -1 || slack(edge) < slack(bestTo[bj]))) {
                bestTo[bj] = edge;
            }
        };
        for (int child : path) {
            if (!m_hasBestEdges[child]) {
                for (int leaf : leavesOf(child)) {
                    for (int p : m_neighbours[leaf]) consider(p / 2);
                }
            } else {
                for (int edge : m_bestEdges[child]) consider(edge);
            }
            m_bestEdges[child].clear();
            m_hasBestEdges[child] = 0;
            m_bestEdge[child] = -1;
        }
        m_bestEdges[b].clear();
        for (int edge : bestTo) {
            if (edge != -1) m_bestEdges[b].push_back(edge);
        }
        m_hasBestEdges[b] = 1;
        m_bestEdge[b] = -1;
        for (int edge : m_bestEdges[b]) {
            if (m_bestEdge[b] == -1 || slack(edge) < slack(m_bestEdge[b])) m_bestEdge[b] = edge;
        }
    }

    void expandBlossom(int b, bool endStage) {
        const std::vector<int> childs = m_childs[b];
        const std::vector<int> endps = m_endps[b];
        const int size = static_cast<int>(childs.size());
        for (int s : childs) {
            m_blossomParent[s] = -1;
            if (s < m_n) {
                m_inBlossom[s] = s;
            } else if (endStage && m_dual[s] == 0) {
                expandBlossom(s, endStage);
            } else {
                for (int leaf : leavesOf(s)) m_inBlossom[leaf] = s;
            }
        }
        if (!endStage && m_label[b] == 2) {
            // The inner blossom is taken apart in the middle of a stage: its children on the
            // even path from the entry to the base become inner and outer in turn.
            const int entry = m_inBlossom[m_endpoint[m_labelEnd[b] ^ 1]];
            int j =
                static_cast<int>(std::find(childs.begin(), childs.end(), entry) - childs.begin());
            int step;
            int trick;
            if (j & 1) {
                j -= size;
                step = 1;
                trick = 0;
            } else {
                step = -1;
                trick = 1;
            }
            int p = m_labelEnd[b];
            while (j != 0) {
                m_label[m_endpoint[p ^ 1]] = 0;
                m_label[m_endpoint[endps[wrap(j - trick, size)] ^ trick ^ 1]] = 0;
                assignLabel(m_endpoint[p ^ 1], 2, p);
                m_allowed[endps[wrap(j - trick, size)] / 2] = 1;
                j += step;
                p = endps[wrap(j - trick, size)] ^ trick;
                m_allowed[p / 2] = 1;
                j += step;
            }
            const int bv = childs[wrap(j, size)];
            m_label[m_endpoint[p ^ 1]] = m_label[bv] = 2;
            m_labelEnd[m_endpoint[p ^ 1]] = m_labelEnd[bv] = p;
            m_bestEdge[bv] = -1;
            j += step;
            while (childs[wrap(j, size)] != entry) {
                const int child = childs[wrap(j, size)];
                if (m_label[child] == 1) {
                    j += step;
                    continue;
                }
                int labelled = -1;
                for (int leaf : leavesOf(child)) {
                    if (m_label[leaf] != 0) {
                        labelled = leaf;
                        break;
                    }
                }
                if (labelled != -1) {
                    m_label[labelled] = 0;
                    m_label[m_endpoint[m_mate[m_blossomBase[child]]]] = 0;
                    assignLabel(labelled, 2, m_labelEnd[labelled]);
                }
                j += step;
            }
        }
        m_label[b] = m_labelEnd[b] = -1;
        m_childs[b].clear();
        m_endps[b].clear();
        m_blossomBase[b] = -1;
        m_bestEdges[b].clear();
        m_hasBestEdges[b] = 0;
        m_bestEdge[b] = -1;
        m_unused.push_back(b);
    }

    // Swaps the matched and unmatched edges on the even path from vertex v to the base of
    // blossom b, and makes v's child the new base.
    void augmentBlossom(int b, int v) {
        int t = v;
        while (m_blossomParent[t] != b) t = m_blossomParent[t];
        if (t >= m_n) augmentBlossom(t, v);
        std::vector<int>& childs = m_childs[b];
        std::vector<int>& endps = m_endps[b];
        const int size = static_cast<int>(childs.size());
        const int i = static_cast<int>(std::find(childs.begin(), childs.end(), t) - childs.begin());
        int j = i;
        int step;
        int trick;
        if (i & 1) {
            j -= size;
            step = 1;
            trick = 0;
        } else {
            step = -1;
            trick = 1;
        }
        while (j != 0) {
            j += step;
            t = childs[wrap(j, size)];
            const int p = endps[wrap(j - trick, size)] ^ trick;
            if (t >= m_n) augmentBlossom(t, m_endpoint[p]);
            j += step;
            t = childs[wrap(j, size)];
            if (t >= m_n) augmentBlossom(t, m_endpoint[p ^ 1]);
            m_mate[m_endpoint[p]] = p ^ 1;
            m_mate[m_endpoint[p ^ 1]] = p;
        }
        std::rotate(childs.begin(), childs.begin() + i, childs.end());
        std::rotate(endps.begin(), endps.begin() + i, endps.end());
        m_blossomBase[b] = m_blossomBase[childs[0]];
    }

    // Swaps the edges along the augmenting path through edge k, from both its ends to roots.
    void augmentMatching(int k) {
        const int ends[2][2] = {{m_pairs[k].a, 2 * k + 1}, {m_pairs[k].b, 2 * k}};
        for (const auto& end : ends) {
            int s = end[0];
            int p = end[1];
            while (true) {
                const int bs = m_inBlossom[s];
                if (bs >= m_n) augmentBlossom(bs, s);
                m_mate[s] = p;
                if (m_labelEnd[bs] == -1) break;
                const int t = m_endpoint[m_labelEnd[bs]];
                const int bt = m_inBlossom[t];
                s = m_endpoint[m_labelEnd[bt]];
                const int j = m_endpoint[m_labelEnd[bt] ^ 1];
                if (bt >= m_n) augmentBlossom(bt, j);
                m_mate[j] = m_labelEnd[bt];
                p = m_labelEnd[bt] ^ 1;
            }
        }
    }

    // One stage: grows the forest from every unmatched vertex, changing the duals when no
    // tight edge is left, until the matching grows by one pair (true) or cannot grow (false).
    bool augmentOnce() {
        std::fill(m_label.begin(), m_label.end(), 0);
        std::fill(m_bestEdge.begin(), m_bestEdge.end(), -1);
        for (int b = m_n; b < 2 * m_n; ++b) {
            m_bestEdges[b].clear();
            m_hasBestEdges[b] = 0;
        }
        std::fill(m_allowed.begin(), m_allowed.end(), 0);
        m_queue.clear();
        for (int v = 0; v < m_n; ++v) {
            if (m_mate[v] == -1 && m_label[m_inBlossom[v]] == 0) assignLabel(v, 1, -1);
        }
        while (true) {
            while (!m_queue.empty()) {
                const int v = m_queue.back();
                m_queue.pop_back();
                for (int p : m_neighbours[v]) {
                    const int k = p / 2;
                    const int w = m_endpoint[p];
                    if (m_inBlossom[v] == m_inBlossom[w]) continue;
                    std::int64_t kslack = 0;
                    if (!m_allowed[k]) {
                        kslack = slack(k);
                        if (kslack <= 0) m_allowed[k] = 1;
                    }
                    if (m_allowed[k]) {
                        if (m_label[m_inBlossom[w]] == 0) {
                            assignLabel(w, 2, p ^ 1);
                        } else if (m_label[m_inBlossom[w]] == 1) {
                            const int base = scanBlossom(v, w);
                            if (base >= 0) {
                                addBlossom(base, k);
                            } else {
                                augmentMatching(k);
                                return true;
                            }
                        } else if (m_label[w] == 0) {
                            m_label[w] = 2;
                            m_labelEnd[w] = p ^ 1;
                        }
                    } else if (m_label[m_inBlossom[w]] == 1) {
                        const int b = m_inBlossom[v];
                        if (m_bestEdge[b] == -1 || kslack < slack(m_bestEdge[b])) m_bestEdge[b] = k;
                    } else if (m_label[w] == 0) {
                        if (m_bestEdge[w] == -1 || kslack < slack(m_bestEdge[w])) m_bestEdge[w] = k;
                    }
                }
            }
            // No tight edge is left: the least dual change that makes progress.
            int type = -1;
            std::int64_t delta = 0;
            int deltaEdge = -1;
            int deltaBlossom = -1;
            for (int v = 0; v < m_n; ++v) {
                if (m_label[m_inBlossom[v]] == 0 && m_bestEdge[v] != -1) {
                    const std::int64_t d = slack(m_bestEdge[v]);
                    if (type == -1 || d < delta) {
                        delta = d;
                        type = 2;
                        deltaEdge = m_bestEdge[v];
                    }
                }
            }
            for (int b = 0; b < 2 * m_n; ++b) {
                if (m_blossomParent[b] == -1 && m_label[b] == 1 && m_bestEdge[b] != -1) {
                    const std::int64_t d = slack(m_bestEdge[b]) / 2;
                    if (type == -1 || d < delta) {
                        delta = d;
                        type = 3;
                        deltaEdge = m_bestEdge[b];
                    }
                }
            }
            for (int b = m_n; b < 2 * m_n; ++b) {
                if (m_blossomBase[b] >= 0 && m_blossomParent[b] == -1 && m_label[b] == 2 &&
                    (type == -1 || m_dual[b] < delta)) {
                    delta = m_dual[b];
                    type = 4;
                    deltaBlossom = b;
                }
            }
            if (type == -1) {
                // Nothing can grow any more: the matching is of the greatest size.
                type = 1;
                delta = 0;
                for (int v = 0; v < m_n; ++v) {
                    if (v == 0 || m_dual[v] < delta) delta = m_dual[v];
                }
                delta = std::max<std::int64_t>(0, delta);
            }
            for (int v = 0; v < m_n; ++v) {
                const int label = m_label[m_inBlossom[v]];
                if (label == 1) {
                    m_dual[v] -= delta;
                } else if (label == 2) {
                    m_dual[v] += delta;
                }
            }
            for (int b = m_n; b < 2 * m_n; ++b) {
                if (m_blossomBase[b] >= 0 && m_blossomParent[b] == -1) {
                    if (m_label[b] == 1) {
                        m_dual[b] += delta;
                    } else if (m_label[b] == 2) {
                        m_dual[b] -= delta;
                    }
                }
            }
            if (type == 1) return false;
            if (type == 2) {
                m_allowed[deltaEdge] = 1;
                int i = m_pairs[deltaEdge].a;
                if (m_label[m_inBlossom[i]] == 0) i = m_pairs[deltaEdge].b;
                m_queue.push_back(i);
            } else if (type == 3) {
                m_allowed[deltaEdge] = 1;
                m_queue.push_back(m_pairs[deltaEdge].a);
            } else {
                expandBlossom(deltaBlossom, false);
            }
        }
    }

    const int m_n;
    const std::vector<WeightedPair>& m_pairs;
    const int m_e;
    std::vector<std::int64_t> m_weight;
    std::vector<int> m_endpoint;
    std::vector<std::vector<int>> m_neighbours;
    std::vector<int> m_mate;
    std::vector<int> m_label;
    std::vector<int> m_labelEnd;
    std::vector<int> m_inBlossom;
    std::vector<int> m_blossomParent;
    std::vector<std::vector<int>> m_childs;
    std::vector<std::vector<int>> m_endps;
    std::vector<int> m_blossomBase;
    std::vector<int> m_bestEdge;
    std::vector<std::vector<int>> m_bestEdges;
    std::vector<char> m_hasBestEdges;
    std::vector<int> m_unused;
    std::vector<std::int64_t> m_dual;
    std::vector<char> m_allowed;
    std::vector<int> m_queue;
};

}  // namespace

CardinalityMatching MaximumCardinalityMatching(const PairGraph& graph) {
    return CardinalitySearch(graph).run();
}

std::vector<int> MaximumWeightMatching(int n, const std::vector<WeightedPair>& pairs) {
    if (n <= 0) return {};
    WeightedSearch quick(n, pairs, true);
    std::vector<int> mate = quick.run();
    if (quick.complete()) return mate;
    return WeightedSearch(n, pairs, false).run();
}

}  // namespace quorvane
