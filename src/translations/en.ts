<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
    <context>
        <name>AboutMain</name>
        <message>
            <source>关于</source>
            <translation>About</translation>
        </message>
        <message>
            <source>版本 </source>
            <translation>Version </translation>
        </message>
        <message>
            <source>有新版本</source>
            <translation>New version available</translation>
        </message>
        <message>
            <source>检查更新</source>
            <translation>Check for updates</translation>
        </message>
        <message>
            <source>进入官网</source>
            <translation>Visit website</translation>
        </message>
        <message>
            <source>获取闪退日志</source>
            <translation>Get crash logs</translation>
        </message>
        <message>
            <source>吐个槽</source>
            <translation>Send feedback</translation>
        </message>
        <message>
            <source>反馈KX群</source>
            <translation>Community group</translation>
        </message>
        <message>
            <source>Copyright © Parlavine. 保留所有权利。</source>
            <translation>Copyright © Parlavine. All rights reserved.</translation>
        </message>
    </context>
    <context>
        <name>Account</name>
        <message>
            <source>服务没有接受这项更改，原来的设置不变</source>
            <translation>The service did not accept the change; nothing was changed</translation>
        </message>
    </context>
    <context>
        <name>AppWiring</name>
        <message>
            <source>打开主窗口</source>
            <translation>Open main window</translation>
        </message>
        <message>
            <source>打开迷你窗口</source>
            <translation>Open mini window</translation>
        </message>
        <message>
            <source>划词翻译</source>
            <translation>Selection translation</translation>
        </message>
        <message>
            <source>快速复制翻译</source>
            <translation>Quick copy translation</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Quit</translation>
        </message>
        <message>
            <source>使用Parlavine翻译该文件</source>
            <translation>Use Parlavine translate</translation>
        </message>
    </context>
    <context>
        <name>Calendar</name>
        <message>
            <source>年</source>
            <translation> /</translation>
        </message>
        <message>
            <source>月</source>
            <translation> </translation>
        </message>
    </context>
    <context>
        <name>CaptureWaitNotice</name>
        <message>
            <source>取消截图</source>
            <translation>Cancel capture</translation>
        </message>
    </context>
    <context>
        <name>ChargeTypeText</name>
        <message>
            <source>预付费</source>
            <translation>Pre-paid</translation>
        </message>
        <message>
            <source>后付费</source>
            <translation>Post-paid</translation>
        </message>
        <message>
            <source>包月</source>
            <translation>Monthly</translation>
        </message>
    </context>
    <context>
        <name>CopyTransCtrl</name>
        <message>
            <source>原文与译文语种相同</source>
            <translation>The source and target languages are the same</translation>
        </message>
        <message>
            <source>翻译失败，点击重试</source>
            <translation>Translation failed, click to retry</translation>
        </message>
    </context>
    <context>
        <name>CopyTransWindow</name>
        <message>
            <source>Parlavine翻译</source>
            <translation>Parlavine Translate</translation>
        </message>
        <message>
            <source>返回全屏窗口</source>
            <translation>Back to the full window</translation>
        </message>
        <message>
            <source>设置窗口长期存在</source>
            <translation>Keep the window open</translation>
        </message>
        <message>
            <source>关闭</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>原文:</source>
            <translation>Source:</translation>
        </message>
        <message>
            <source>复制原文</source>
            <translation>Copy source</translation>
        </message>
        <message>
            <source>译文:</source>
            <translation>Translation:</translation>
        </message>
        <message>
            <source>复制译文</source>
            <translation>Copy translation</translation>
        </message>
        <message>
            <source>翻译中...</source>
            <translation>Translating...</translation>
        </message>
        <message>
            <source>超出 %1 字的部分已删除</source>
            <translation>Cut to %1 characters</translation>
        </message>
        <message>
            <source>对方程序未发送完，只显示已收到的部分</source>
            <translation>Cut: sending stopped</translation>
        </message>
    </context>
    <context>
        <name>DropSelect</name>
        <message>
            <source>请选择</source>
            <translation>Select</translation>
        </message>
    </context>
    <context>
        <name>EnvPage</name>
        <message>
            <source>翻译环境</source>
            <translation>Translation environment</translation>
        </message>
    </context>
    <context>
        <name>FileDownloader</name>
        <message>
            <source>服务器长时间没有发送数据，下载已停止。</source>
            <translation>The server sent no data for too long; the download was stopped.</translation>
        </message>
        <message>
            <source>下载地址被转到了不可信的地址：%1</source>
            <translation>The download was redirected to an untrusted address: %1</translation>
        </message>
        <message>
            <source>无法在 %1 中创建安装包文件。</source>
            <translation>Cannot create the package file in %1.</translation>
        </message>
        <message>
            <source>下载地址重定向次数过多（超过 %1 次），下载已停止。</source>
            <translation>Too many redirects (more than %1); the download stopped.</translation>
        </message>
        <message>
            <source>无法写入安装包文件，磁盘可能已满。</source>
            <translation>Cannot write the package file; the disk may be full.</translation>
        </message>
        <message>
            <source>服务器返回 HTTP %1，下载失败。</source>
            <translation>The server answered HTTP %1; the download failed.</translation>
        </message>
        <message>
            <source>下载失败：%1</source>
            <translation>The download failed: %1</translation>
        </message>
        <message>
            <source>下载不完整：只收到 %1 字节，共 %2 字节。</source>
            <translation>The download is incomplete: %1 of %2 bytes arrived.</translation>
        </message>
        <message>
            <source>下载的文件不是完整的 Debian 软件包。</source>
            <translation>The downloaded file is not a whole Debian package.</translation>
        </message>
        <message>
            <source>下载地址被转到了无效的地址：%1</source>
            <translation>The download was redirected to an invalid address: %1</translation>
        </message>
    </context>
    <context>
        <name>FileQuickTransPop</name>
        <message>
            <source>自动检测</source>
            <translation>Auto detect</translation>
        </message>
        <message>
            <source>快速文件翻译</source>
            <translation>Quick document translation</translation>
        </message>
        <message>
            <source>文件名称：</source>
            <translation>File name:</translation>
        </message>
        <message>
            <source>文件路径：</source>
            <translation>File path:</translation>
        </message>
        <message>
            <source>翻译方向：</source>
            <translation>Direction:</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>FileTransCtrl</name>
        <message>
            <source>当前语种对不支持文件翻译, 请重新选择</source>
            <translation>This language pair does not support document translation. Please choose another</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>The file does not exist</translation>
        </message>
        <message>
            <source>文件翻译不支持该类型</source>
            <translation>This file type cannot be translated</translation>
        </message>
        <message>
            <source>重复提交翻译任务，是否继续？</source>
            <translation>This file was already submitted. Submit it again?</translation>
        </message>
        <message>
            <source>翻译文件：%1</source>
            <translation>File: %1</translation>
        </message>
        <message>
            <source>文件读取失败</source>
            <translation>Could not read the file</translation>
        </message>
        <message>
            <source>文件翻译异常</source>
            <translation>Document translation failed unexpectedly</translation>
        </message>
        <message>
            <source>文件翻译失败</source>
            <translation>Document translation failed</translation>
        </message>
        <message>
            <source>服务器异常，请稍后重试</source>
            <translation>Server error, please try again later</translation>
        </message>
        <message>
            <source>确认删除该文件吗？</source>
            <translation>Delete this file?</translation>
        </message>
        <message>
            <source>文件：%1（%2）</source>
            <translation>File: %1 (%2)</translation>
        </message>
        <message>
            <source>删除后不可恢复</source>
            <translation>This cannot be undone</translation>
        </message>
        <message>
            <source>文件下载失败，请稍后重试</source>
            <translation>Download failed. Please try again later</translation>
        </message>
        <message>
            <source>保存翻译文件失败</source>
            <translation>Could not save the translated file</translation>
        </message>
        <message>
            <source>保存翻译文件</source>
            <translation>Save translated file</translation>
        </message>
        <message>
            <source>文件已存在，是否替换？</source>
            <translation>The file already exists. Replace it?</translation>
        </message>
        <message>
            <source>翻译文件保存成功</source>
            <translation>Translated file saved</translation>
        </message>
        <message>
            <source>不能翻译文件夹</source>
            <translation>A folder cannot be translated</translation>
        </message>
        <message>
            <source>服务器未返回任务编号</source>
            <translation>The server returned no task id</translation>
        </message>
        <message>
            <source>文件上传失败</source>
            <translation>File upload failed</translation>
        </message>
        <message>
            <source>文件删除失败</source>
            <translation>File could not be deleted</translation>
        </message>
        <message>
            <source>未能确认文件是否已删除</source>
            <translation>Could not confirm whether the file was deleted</translation>
        </message>
        <message>
            <source>未能确认服务器是否收到该文件</source>
            <translation>Could not confirm whether the service received the document</translation>
        </message>
        <message>
            <source>如果服务器已收到，该文件会出现在列表中</source>
            <translation>If it did, the document will appear in the list</translation>
        </message>
        <message>
            <source>该文件已不在服务器上，已从列表中移除</source>
            <translation>The service no longer had this file; it was removed from the list</translation>
        </message>
    </context>
    <context>
        <name>FileTransHistory</name>
        <message>
            <source>已取消</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>翻译失败</source>
            <translation>Failed</translation>
        </message>
        <message>
            <source>解析中</source>
            <translation>Parsing</translation>
        </message>
        <message>
            <source>机器翻译中</source>
            <translation>Translating </translation>
        </message>
        <message>
            <source>机器翻译完成</source>
            <translation>Translated</translation>
        </message>
        <message>
            <source>人工翻译中</source>
            <translation>Human translation</translation>
        </message>
        <message>
            <source>人工翻译完成</source>
            <translation>Human translation done</translation>
        </message>
        <message>
            <source>文档翻译记录</source>
            <translation>Document history</translation>
        </message>
        <message>
            <source>下载</source>
            <translation>Download</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>上传失败</source>
            <translation>Upload failed</translation>
        </message>
        <message>
            <source>上传结果未知</source>
            <translation>Upload outcome unknown</translation>
        </message>
        <message>
            <source>重试</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>处理中</source>
            <translation>In progress</translation>
        </message>
    </context>
    <context>
        <name>FileTransPage</name>
        <message>
            <source>自动检测</source>
            <translation>Auto detect</translation>
        </message>
        <message>
            <source>原文</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>译文</source>
            <translation>Translation</translation>
        </message>
        <message>
            <source>领域</source>
            <translation>Domain</translation>
        </message>
        <message>
            <source>单击或拖放文件进行翻译</source>
            <translation>Click or drop files to translate</translation>
        </message>
        <message>
            <source>可同时选择多个文件</source>
            <translation>You can choose several files at once</translation>
        </message>
        <message>
            <source>支持格式：docx pptx pdf png jpeg txt xlsx markdown html</source>
            <translation>Formats: docx pptx pdf png jpeg txt xlsx markdown html</translation>
        </message>
        <message>
            <source>文件限制：单文件(docx/xlsx/html/markdown)800万字符、有页数的(docx/pdf/pptx)300页、文本文件(txt)10MB、二进制文件(pdf/docx/pptx/xlsx)40MB</source>
            <translation>Limits per file: 8 million characters (docx/xlsx/html/markdown), 300 pages (docx/pdf/pptx), 10 MB for text (txt), 40 MB for binary files (pdf/docx/pptx/xlsx)</translation>
        </message>
        <message>
            <source>请先选择翻译方向</source>
            <translation>Please choose a translation direction first</translation>
        </message>
        <message>
            <source>请选择翻译方向</source>
            <translation>Please choose a translation direction</translation>
        </message>
        <message>
            <source>文件下载中...</source>
            <translation>Downloading file...</translation>
        </message>
        <message>
            <source>文件删除中...</source>
            <translation>Deleting file...</translation>
        </message>
        <message>
            <source>文件读取中...</source>
            <translation>Reading file...</translation>
        </message>
    </context>
    <context>
        <name>GlobalCtrl</name>
        <message>
            <source>文件翻译不支持该类型</source>
            <translation>This file type cannot be translated</translation>
        </message>
        <message>
            <source>复制成功</source>
            <translation>Copied</translation>
        </message>
        <message>
            <source>为继续操作，请在浏览器中访问该地址：</source>
            <translation>To continue, open this address in your browser:</translation>
        </message>
        <message>
            <source>好的，复制地址</source>
            <translation>OK, copy the address</translation>
        </message>
        <message>
            <source>开机自启动设置失败</source>
            <translation>Could not set start at login</translation>
        </message>
        <message>
            <source>请求异常，请稍后重试</source>
            <translation>Request failed, please try again later</translation>
        </message>
        <message>
            <source>更新异常，是否额外打开网页窗口下载？</source>
            <translation>The update failed. Download it from the web page instead?</translation>
        </message>
        <message>
            <source>无法获取更新目录</source>
            <translation>Cannot get the update folder</translation>
        </message>
        <message>
            <source>不能翻译文件夹</source>
            <translation>A folder cannot be translated</translation>
        </message>
        <message>
            <source>更新地址不安全，未下载</source>
            <translation>The update address is not secure; nothing was downloaded</translation>
        </message>
        <message>
            <source>更新地址中没有可用的文件名</source>
            <translation>The update address has no usable file name</translation>
        </message>
    </context>
    <context>
        <name>HotkeyCtrl</name>
        <message>
            <source>快速复制翻译</source>
            <translation>Quick copy translation</translation>
        </message>
        <message>
            <source>划词翻译开关</source>
            <translation>Select-to-translate switch</translation>
        </message>
        <message>
            <source>快速划词翻译</source>
            <translation>Quick select-to-translate</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
        <message>
            <source>快捷键冲突：</source>
            <translation>Shortcut conflict: </translation>
        </message>
        <message>
            <source>会影响功能快捷键使用，请重新设置</source>
            <translation>This affects the shortcut; please choose another one</translation>
        </message>
    </context>
    <context>
        <name>LoginCodeForm</name>
        <message>
            <source>s后重新获取</source>
            <translation>s to resend</translation>
        </message>
        <message>
            <source>获取验证码</source>
            <translation>Get code</translation>
        </message>
        <message>
            <source>返回登录</source>
            <translation>Back to log in</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>LoginWindow</name>
        <message>
            <source>登录</source>
            <translation>Log in</translation>
        </message>
        <message>
            <source>登录中...</source>
            <translation>Logging in...</translation>
        </message>
    </context>
    <context>
        <name>MainPage</name>
        <message>
            <source>文本翻译</source>
            <translation>Text translation</translation>
        </message>
        <message>
            <source>文件翻译</source>
            <translation>Document translation</translation>
        </message>
        <message>
            <source>交互翻译</source>
            <translation>Interactive translation</translation>
        </message>
        <message>
            <source>术语库</source>
            <translation>Term base</translation>
        </message>
        <message>
            <source>例句库</source>
            <translation>Sentence base</translation>
        </message>
        <message>
            <source>翻译环境</source>
            <translation>Translation environment</translation>
        </message>
        <message>
            <source>我的账号</source>
            <translation>My account</translation>
        </message>
    </context>
    <context>
        <name>MainSidebar</name>
        <message>
            <source>开启后，划动鼠标选词时会自动提示翻译结果</source>
            <translation>When on, selecting text with the mouse shows its translation</translation>
        </message>
        <message>
            <source>开启快捷键:</source>
            <translation>Toggle shortcut: </translation>
        </message>
        <message>
            <source>快速翻译快捷键:</source>
            <translation>Quick translation shortcut: </translation>
        </message>
        <message>
            <source>用户中心</source>
            <translation>Account</translation>
        </message>
        <message>
            <source>文本翻译</source>
            <translation>Text translation</translation>
        </message>
        <message>
            <source>文件翻译</source>
            <translation>Document translation</translation>
        </message>
        <message>
            <source>术语库</source>
            <translation>Term base</translation>
        </message>
        <message>
            <source>例句库</source>
            <translation>Sentence base</translation>
        </message>
        <message>
            <source>划词</source>
            <translation>Select</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
        <message>
            <source>开启迷你翻译窗口</source>
            <translation>Open the mini translation window</translation>
        </message>
        <message>
            <source>更多</source>
            <translation>More</translation>
        </message>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>吐个槽</source>
            <translation>Send feedback</translation>
        </message>
        <message>
            <source>反馈KX群</source>
            <translation>Community group</translation>
        </message>
        <message>
            <source>关于Parlavine</source>
            <translation>About Parlavine</translation>
        </message>
        <message>
            <source>注销</source>
            <translation>Sign out</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Quit</translation>
        </message>
    </context>
    <context>
        <name>NetworkFailure</name>
        <message>
            <source>代理服务器连接失败</source>
            <translation>proxy failure</translation>
        </message>
        <message>
            <source>服务器拒绝了请求</source>
            <translation>the server refused the request</translation>
        </message>
        <message>
            <source>通信协议错误</source>
            <translation>protocol error</translation>
        </message>
        <message>
            <source>服务器内部错误</source>
            <translation>server error</translation>
        </message>
        <message>
            <source>未知网络错误</source>
            <translation>unknown network error</translation>
        </message>
        <message>
            <source>连接被拒绝</source>
            <translation>connection refused</translation>
        </message>
        <message>
            <source>服务器断开了连接</source>
            <translation>the server closed the connection</translation>
        </message>
        <message>
            <source>找不到服务器</source>
            <translation>host not found</translation>
        </message>
        <message>
            <source>连接超时</source>
            <translation>timed out</translation>
        </message>
        <message>
            <source>请求已取消</source>
            <translation>request cancelled</translation>
        </message>
        <message>
            <source>安全连接（TLS）失败</source>
            <translation>TLS failure</translation>
        </message>
        <message>
            <source>网络暂时不可用</source>
            <translation>the network is temporarily unavailable</translation>
        </message>
        <message>
            <source>服务器转向出错</source>
            <translation>bad redirect</translation>
        </message>
        <message>
            <source>连接在服务器答复前断开</source>
            <translation>the connection was lost before the service answered</translation>
        </message>
        <message>
            <source>%1。服务器没有答复，更改可能已经生效</source>
            <translation>%1. The service did not answer; the change may have been made</translation>
        </message>
        <message>
            <source>服务器网关等待超时</source>
            <translation>the service's gateway timed out waiting for it</translation>
        </message>
        <message>
            <source>服务器的答复无法读取</source>
            <translation>The server's answer could not be read</translation>
        </message>
        <message>
            <source>服务器网关出错</source>
            <translation>The server's gateway failed</translation>
        </message>
    </context>
    <context>
        <name>OutcomeNotice</name>
        <message>
            <source>服务未给出原因</source>
            <translation>The service gave no reason</translation>
        </message>
        <message>
            <source>操作可能已经完成，列表已从服务重新读取，请核对后再操作。</source>
            <translation>The change may have been made. The list was read again from the service; check it before trying again.</translation>
        </message>
    </context>
    <context>
        <name>PTextArea</name>
        <message>
            <source>剪切</source>
            <translation>Cut</translation>
        </message>
        <message>
            <source>复制</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>粘贴</source>
            <translation>Paste</translation>
        </message>
        <message>
            <source>撤销</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>重做</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>全选</source>
            <translation>Select all</translation>
        </message>
    </context>
    <context>
        <name>PTextAreaNativeMenu</name>
        <message>
            <source>剪切</source>
            <translation>Cut</translation>
        </message>
        <message>
            <source>复制</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>粘贴</source>
            <translation>Paste</translation>
        </message>
        <message>
            <source>撤销</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>重做</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>全选</source>
            <translation>Select all</translation>
        </message>
    </context>
    <context>
        <name>PinyinDropSelect</name>
        <message>
            <source>请选择</source>
            <translation>Select</translation>
        </message>
    </context>
    <context>
        <name>PopButtons</name>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>出错退出（文件超出限制）</source>
            <translation>Failed (file exceeds the limits)</translation>
        </message>
        <message>
            <source>正在准备</source>
            <translation>Preparing</translation>
        </message>
        <message>
            <source>将开始解析文件</source>
            <translation>About to parse the file</translation>
        </message>
        <message>
            <source>解析文件格式</source>
            <translation>Parsing the file format</translation>
        </message>
        <message>
            <source>转换文件格式</source>
            <translation>Converting the file format</translation>
        </message>
        <message>
            <source>抽取待翻译内容</source>
            <translation>Extracting the text to translate</translation>
        </message>
        <message>
            <source>等待抽取待翻译内容</source>
            <translation>Waiting to extract the text to translate</translation>
        </message>
        <message>
            <source>抽取待翻译内容完成</source>
            <translation>Text to translate extracted</translation>
        </message>
        <message>
            <source>等待进入翻译队列</source>
            <translation>Waiting for the translation queue</translation>
        </message>
        <message>
            <source>等待合成目标格式</source>
            <translation>Waiting to build the target format</translation>
        </message>
        <message>
            <source>合成目标格式完成</source>
            <translation>Target format built</translation>
        </message>
        <message>
            <source>等待导出目标文件</source>
            <translation>Waiting to export the target file</translation>
        </message>
        <message>
            <source>导出目标文件完成</source>
            <translation>Target file exported</translation>
        </message>
        <message>
            <source>等待转换文件格式</source>
            <translation>Waiting to convert the file format</translation>
        </message>
        <message>
            <source>转换文件格式完成</source>
            <translation>File format converted</translation>
        </message>
        <message>
            <source>正在翻译</source>
            <translation>Translating</translation>
        </message>
        <message>
            <source>完成翻译队列</source>
            <translation>Translation queue done</translation>
        </message>
        <message>
            <source>生成译文内容</source>
            <translation>Generating the translation</translation>
        </message>
        <message>
            <source>合成目标格式</source>
            <translation>Building the target format</translation>
        </message>
        <message>
            <source>导出目标文件</source>
            <translation>Exporting the target file</translation>
        </message>
        <message>
            <source>自动翻译成功</source>
            <translation>Machine translation done</translation>
        </message>
        <message>
            <source>正在人工翻译</source>
            <translation>Human translation in progress</translation>
        </message>
        <message>
            <source>人工翻译完成</source>
            <translation>Human translation done</translation>
        </message>
        <message>
            <source>出错退出</source>
            <translation>Failed</translation>
        </message>
        <message>
            <source>已取消</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>好的</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>QuestionWindow</name>
        <message>
            <source>好的</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>RectLoading</name>
        <message>
            <source>加载中...</source>
            <translation>Loading...</translation>
        </message>
    </context>
    <context>
        <name>RepoAddGroupPop</name>
        <message>
            <source>名称：</source>
            <translation>Name: </translation>
        </message>
        <message>
            <source>语言方向：</source>
            <translation>Languages: </translation>
        </message>
        <message>
            <source>可双向使用：</source>
            <translation>Usable both ways: </translation>
        </message>
        <message>
            <source>是</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>否</source>
            <translation>No</translation>
        </message>
    </context>
    <context>
        <name>RepoCtrl</name>
        <message>
            <source>原文：%1
译文：%2</source>
            <translation>Source: %1
Translation: %2</translation>
        </message>
        <message>
            <source>服务器未执行此次更改，已重新读取当前页</source>
            <translation>The service did not make this change; the page was read again</translation>
        </message>
        <message>
            <source>操作未完成</source>
            <translation>The operation was not done</translation>
        </message>
        <message>
            <source>删除失败</source>
            <translation>Delete failed</translation>
        </message>
        <message>
            <source>服务器未执行此次更改</source>
            <translation>The service did not make this change</translation>
        </message>
    </context>
    <context>
        <name>RepoEntryPop</name>
        <message>
            <source>原文：</source>
            <translation>Source: </translation>
        </message>
        <message>
            <source>译文：</source>
            <translation>Translation: </translation>
        </message>
        <message>
            <source>服务器异常，请稍后重试</source>
            <translation>Server error, please try again later</translation>
        </message>
        <message>
            <source>保存失败：%1</source>
            <translation>Saving failed: %1</translation>
        </message>
    </context>
    <context>
        <name>RepoPage</name>
        <message>
            <source>可反向使用</source>
            <translation>Usable in reverse</translation>
        </message>
        <message>
            <source>不可反向使用</source>
            <translation>Not usable in reverse</translation>
        </message>
        <message>
            <source>谁可以查看/编辑：</source>
            <translation>Who can view/edit: </translation>
        </message>
        <message>
            <source>仅我自己</source>
            <translation>Only me</translation>
        </message>
        <message>
            <source>显示空格</source>
            <translation>Show spaces</translation>
        </message>
        <message>
            <source>复制原文</source>
            <translation>Copy source</translation>
        </message>
        <message>
            <source>复制译文</source>
            <translation>Copy translation</translation>
        </message>
        <message>
            <source>编辑修改</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>上一个</source>
            <translation>Previous</translation>
        </message>
        <message>
            <source>下一个</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>句段</source>
            <translation>Segments</translation>
        </message>
        <message>
            <source>原文：</source>
            <translation>Source: </translation>
        </message>
        <message>
            <source>译文：</source>
            <translation>Translation: </translation>
        </message>
    </context>
    <context>
        <name>RequestService</name>
        <message>
            <source>服务器异常，请稍后重试</source>
            <translation>Server error, please try again later</translation>
        </message>
        <message>
            <source>网络异常, 是否安装环境依赖?</source>
            <translation>Network error. Install the missing dependencies?</translation>
        </message>
        <message>
            <source>网络异常，请检查网络</source>
            <translation>Network error, please check your connection</translation>
        </message>
        <message>
            <source>%1。尝试安装依赖库来解决当前问题</source>
            <translation>%1. Installing the dependency libraries may solve this</translation>
        </message>
        <message>
            <source>未能确认操作是否完成</source>
            <translation>Could not confirm whether the change was made</translation>
        </message>
        <message>
            <source>服务器现在有点忙，请稍后重试哟</source>
            <translation>The server is busy right now. Please try again later.</translation>
        </message>
    </context>
    <context>
        <name>ScreenshotDetailWindow</name>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
        <message>
            <source>原文:</source>
            <translation>Source:</translation>
        </message>
        <message>
            <source>译文:</source>
            <translation>Translation:</translation>
        </message>
        <message>
            <source>翻译中...</source>
            <translation>Translating...</translation>
        </message>
        <message>
            <source>复制译文</source>
            <translation>Copy translation</translation>
        </message>
        <message>
            <source>下载截图</source>
            <translation>Save screenshot</translation>
        </message>
        <message>
            <source>查看更多内容&gt;</source>
            <translation>Show more&gt;</translation>
        </message>
    </context>
    <context>
        <name>ScreenshotTransCtrl</name>
        <message>
            <source>保存图片失败</source>
            <translation>Could not save the image</translation>
        </message>
        <message>
            <source>当前桌面不支持截图</source>
            <translation>This desktop does not allow screenshots</translation>
        </message>
        <message>
            <source>保存图片</source>
            <translation>Save image</translation>
        </message>
        <message>
            <source>文件已存在，是否替换？</source>
            <translation>The file already exists. Replace it?</translation>
        </message>
        <message>
            <source>原文与译文语种相同</source>
            <translation>The source and target languages are the same</translation>
        </message>
        <message>
            <source>不支持翻译识别出的语种</source>
            <translation>The recognized language cannot be translated</translation>
        </message>
        <message>
            <source>文字识别失败，点击重试</source>
            <translation>Text recognition failed, click to retry</translation>
        </message>
        <message>
            <source>未识别到文字</source>
            <translation>No text was recognized</translation>
        </message>
        <message>
            <source>翻译失败，点击重试</source>
            <translation>Translation failed, click to retry</translation>
        </message>
        <message>
            <source>关闭对话框后开始截图</source>
            <translation>The capture starts when the dialog closes</translation>
        </message>
        <message>
            <source>%1 秒内未关闭对话框则取消截图；再按截图快捷键也可取消。</source>
            <translation>If the dialog is still open after %1 seconds, there will be no capture. Press the capture shortcut again to cancel it now.</translation>
        </message>
        <message>
            <source>对话框未关闭，截图已取消</source>
            <translation>The dialog stayed open: the capture was cancelled</translation>
        </message>
    </context>
    <context>
        <name>ScreenshotTransWindow</name>
        <message>
            <source>截屏</source>
            <translation>Screenshot</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
    </context>
    <context>
        <name>SettingCopyTransPanel</name>
        <message>
            <source>近</source>
            <translation>Near</translation>
        </message>
        <message>
            <source>远</source>
            <translation>Far</translation>
        </message>
        <message>
            <source>超远</source>
            <translation>Farthest</translation>
        </message>
        <message>
            <source>当前桌面不支持全局快捷键和划词取词，请在 X11 会话中使用</source>
            <translation>This desktop offers no global shortcuts or selection capture; use an X11 session</translation>
        </message>
        <message>
            <source>是否开启</source>
            <translation>Enabled</translation>
        </message>
        <message>
            <source>开启后，划动鼠标选词时会自动提示翻译结果</source>
            <translation>When on, selecting text with the mouse shows its translation</translation>
        </message>
        <message>
            <source>开启关闭快捷键</source>
            <translation>On/off shortcut</translation>
        </message>
        <message>
            <source>智能换行</source>
            <translation>Smart line breaks</translation>
        </message>
        <message>
            <source>开启后会自动折叠多余换行</source>
            <translation>Folds extra line breaks automatically</translation>
        </message>
        <message>
            <source>窗口距离光标位置</source>
            <translation>Position beside the cursor</translation>
        </message>
        <message>
            <source>右上角</source>
            <translation>Top right</translation>
        </message>
        <message>
            <source>右下角</source>
            <translation>Bottom right</translation>
        </message>
        <message>
            <source>左上角</source>
            <translation>Top left</translation>
        </message>
        <message>
            <source>左下角</source>
            <translation>Bottom left</translation>
        </message>
        <message>
            <source>窗口远离光标距离</source>
            <translation>Distance from the cursor</translation>
        </message>
    </context>
    <context>
        <name>SettingMain</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>通用</source>
            <translation>General</translation>
        </message>
        <message>
            <source>划词翻译</source>
            <translation>Selection translation</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
    </context>
    <context>
        <name>SettingScreenshotTransPanel</name>
        <message>
            <source>使用快捷键</source>
            <translation>Shortcut</translation>
        </message>
    </context>
    <context>
        <name>SettinngGeneralPanel</name>
        <message>
            <source>开机自启动</source>
            <translation>Start at login</translation>
        </message>
        <message>
            <source>开启后，软件将开机时自动运行</source>
            <translation>When on, Parlavine starts when you log in</translation>
        </message>
        <message>
            <source>语言</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>外观</source>
            <translation>Appearance</translation>
        </message>
        <message>
            <source>跟随系统</source>
            <translation>Follow the system</translation>
        </message>
        <message>
            <source>浅色模式</source>
            <translation>Light</translation>
        </message>
        <message>
            <source>深色模式</source>
            <translation>Dark</translation>
        </message>
        <message>
            <source>OpenGL模式</source>
            <translation>OpenGL mode</translation>
        </message>
        <message>
            <source>字体大小</source>
            <translation>Font size</translation>
        </message>
        <message>
            <source>小</source>
            <translation>A</translation>
        </message>
        <message>
            <source>大</source>
            <translation>A</translation>
        </message>
        <message>
            <source>缓存</source>
            <translation>Cache</translation>
        </message>
        <message>
            <source>清理全部缓存</source>
            <translation>Clear all caches</translation>
        </message>
        <message>
            <source>快速复制翻译</source>
            <translation>Quick copy translation</translation>
        </message>
        <message>
            <source>是否开启</source>
            <translation>Enabled</translation>
        </message>
        <message>
            <source>开启后，能够通过快捷键进行快速翻译复制内容</source>
            <translation>When on, a shortcut translates the copied text</translation>
        </message>
        <message>
            <source>使用快捷键</source>
            <translation>Shortcut</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>更改语言需要重新启动Parlavine才能生效</source>
            <translation>Parlavine must restart to change the language</translation>
        </message>
        <message>
            <source>现在重启</source>
            <translation>Restart now</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>OpenGL修改后，会影响软件的渲染，确定修改吗？</source>
            <translation>Changing OpenGL affects how Parlavine draws. Change it?</translation>
        </message>
        <message>
            <source>需要重新启动Parlavine才能生效</source>
            <translation>Parlavine must restart for this to take effect</translation>
        </message>
        <message>
            <source>自动（默认）</source>
            <translation>Auto (default)</translation>
        </message>
        <message>
            <source>桌面 OpenGL</source>
            <translation>Desktop OpenGL</translation>
        </message>
        <message>
            <source>软件渲染</source>
            <translation>Software rendering</translation>
        </message>
    </context>
    <context>
        <name>SocialLoginProcess</name>
        <message>
            <source>无法打开社交登录窗口</source>
            <translation>The social login window could not open</translation>
        </message>
        <message>
            <source>社交登录</source>
            <translation>Social login</translation>
        </message>
        <message>
            <source>扫码登录</source>
            <translation>Scan to log in</translation>
        </message>
        <message>
            <source>找不到或无法运行程序 %1。</source>
            <translation>The program %1 is missing or cannot run.</translation>
        </message>
        <message>
            <source>以 root 身份运行时，网页组件需要环境变量 QTWEBENGINE_DISABLE_SANDBOX=1。</source>
            <translation>Run as root, the web view needs the environment variable QTWEBENGINE_DISABLE_SANDBOX=1.</translation>
        </message>
        <message>
            <source>网页组件未能启动，社交登录窗口已关闭。</source>
            <translation>The web view could not start; the social login window has closed.</translation>
        </message>
    </context>
    <context>
        <name>State</name>
        <message>
            <source>中文</source>
            <translation>Chinese</translation>
        </message>
        <message>
            <source>英语</source>
            <translation>English</translation>
        </message>
        <message>
            <source>自动选择</source>
            <translation>Auto detect</translation>
        </message>
    </context>
    <context>
        <name>TermAddGroupPop</name>
        <message>
            <source>创建术语库</source>
            <translation>New term base</translation>
        </message>
        <message>
            <source>术语库名称</source>
            <translation>Term base name</translation>
        </message>
    </context>
    <context>
        <name>TermAddPairPop</name>
        <message>
            <source>修改术语</source>
            <translation>Edit term</translation>
        </message>
        <message>
            <source>创建术语</source>
            <translation>New term</translation>
        </message>
        <message>
            <source>请输入术语原文</source>
            <translation>Enter the source term</translation>
        </message>
        <message>
            <source>请输入术语译文</source>
            <translation>Enter the translated term</translation>
        </message>
    </context>
    <context>
        <name>TermCtrl</name>
        <message>
            <source>确认删除该术语库吗？</source>
            <translation>Delete this term base?</translation>
        </message>
        <message>
            <source>术语库：%1</source>
            <translation>Term base: %1</translation>
        </message>
        <message>
            <source>删除后不可恢复</source>
            <translation>This cannot be undone.</translation>
        </message>
        <message>
            <source>确认删除当前术语吗？</source>
            <translation>Delete this term?</translation>
        </message>
        <message>
            <source>术语删除后不可恢复</source>
            <translation>A deleted term cannot be restored.</translation>
        </message>
    </context>
    <context>
        <name>TermPage</name>
        <message>
            <source>术语库</source>
            <translation>Term base</translation>
        </message>
        <message>
            <source>*创建的术语对将在后续译文中进行直接替换</source>
            <translation>*Term pairs you create replace their source terms directly in later translations</translation>
        </message>
        <message>
            <source>术语库查询中...</source>
            <translation>Loading term bases...</translation>
        </message>
        <message>
            <source>添加术语</source>
            <translation>Add term</translation>
        </message>
        <message>
            <source>删除术语</source>
            <translation>Delete term</translation>
        </message>
        <message>
            <source>暂无术语</source>
            <translation>No terms yet</translation>
        </message>
        <message>
            <source>暂未选择术语库</source>
            <translation>No term base selected</translation>
        </message>
        <message>
            <source>暂无匹配术语库</source>
            <translation>No matching term base</translation>
        </message>
        <message>
            <source>暂无术语库</source>
            <translation>No term bases yet</translation>
        </message>
        <message>
            <source>术语对：</source>
            <translation>Term pairs: </translation>
        </message>
        <message>
            <source>创建术语库</source>
            <translation>New term base</translation>
        </message>
        <message>
            <source>术语库列表读取失败：%1</source>
            <translation>Could not load the term bases: %1</translation>
        </message>
        <message>
            <source>术语读取失败：%1</source>
            <translation>Could not load the terms: %1</translation>
        </message>
    </context>
    <context>
        <name>TermSentAddGroupPop</name>
        <message>
            <source>创建例句库</source>
            <translation>New sentence base</translation>
        </message>
        <message>
            <source>例句库名称</source>
            <translation>Sentence base name</translation>
        </message>
    </context>
    <context>
        <name>TermSentAddSentPop</name>
        <message>
            <source>修改例句</source>
            <translation>Edit sentence</translation>
        </message>
        <message>
            <source>创建例句</source>
            <translation>New sentence</translation>
        </message>
        <message>
            <source>请输入例句原文</source>
            <translation>Enter the source sentence</translation>
        </message>
        <message>
            <source>请输入例句译文</source>
            <translation>Enter the translated sentence</translation>
        </message>
    </context>
    <context>
        <name>TermSentCtrl</name>
        <message>
            <source>确认删除该例句库吗？</source>
            <translation>Delete this sentence base?</translation>
        </message>
        <message>
            <source>例句库：%1</source>
            <translation>Sentence base: %1</translation>
        </message>
        <message>
            <source>删除后不可恢复</source>
            <translation>This cannot be undone.</translation>
        </message>
        <message>
            <source>确认删除当前例句吗？</source>
            <translation>Delete this sentence?</translation>
        </message>
        <message>
            <source>例句删除后不可恢复</source>
            <translation>A deleted sentence cannot be restored.</translation>
        </message>
    </context>
    <context>
        <name>TermSentPage</name>
        <message>
            <source>例句库</source>
            <translation>Sentence base</translation>
        </message>
        <message>
            <source>*创建的例句对将在后续译文中根据匹配相似度进行智能融合</source>
            <translation>*Sentence pairs you create are blended into later translations by how closely they match</translation>
        </message>
        <message>
            <source>例句库查询中...</source>
            <translation>Loading sentence bases...</translation>
        </message>
        <message>
            <source>添加例句</source>
            <translation>Add sentence</translation>
        </message>
        <message>
            <source>删除例句</source>
            <translation>Delete sentence</translation>
        </message>
        <message>
            <source>暂无例句</source>
            <translation>No sentences yet</translation>
        </message>
        <message>
            <source>暂未选择例句库</source>
            <translation>No sentence base selected</translation>
        </message>
        <message>
            <source>暂无匹配例句库</source>
            <translation>No matching sentence base</translation>
        </message>
        <message>
            <source>暂无例句库</source>
            <translation>No sentence bases yet</translation>
        </message>
        <message>
            <source>例句对：</source>
            <translation>Sentence pairs: </translation>
        </message>
        <message>
            <source>创建例句库</source>
            <translation>New sentence base</translation>
        </message>
        <message>
            <source>例句库列表读取失败：%1</source>
            <translation>Could not load the sentence bases: %1</translation>
        </message>
        <message>
            <source>例句读取失败：%1</source>
            <translation>Could not load the sentences: %1</translation>
        </message>
    </context>
    <context>
        <name>TextTransCtrl</name>
        <message>
            <source>当前语种对不支持文本翻译, 请重新选择</source>
            <translation>This language pair cannot be translated, please choose another</translation>
        </message>
        <message>
            <source>反馈成功</source>
            <translation>Thank you for your feedback</translation>
        </message>
        <message>
            <source>记住译文成功</source>
            <translation>Translation remembered</translation>
        </message>
        <message>
            <source>公共句库</source>
            <translation>Public sentence base</translation>
        </message>
        <message>
            <source>翻译失败，请稍后重试</source>
            <translation>Translation failed. Please try again later.</translation>
        </message>
        <message>
            <source>反馈失败</source>
            <translation>Feedback failed</translation>
        </message>
        <message>
            <source>记住译文失败</source>
            <translation>Remembering the translation failed</translation>
        </message>
    </context>
    <context>
        <name>TextTransExampleArea</name>
        <message>
            <source>例句</source>
            <translation>Examples</translation>
        </message>
        <message>
            <source>匹配度：</source>
            <translation>Match: </translation>
        </message>
        <message>
            <source>→ 插入编辑框</source>
            <translation>→ Insert into editor</translation>
        </message>
    </context>
    <context>
        <name>TextTransFeedbackPop</name>
        <message>
            <source>翻译错误</source>
            <translation>Mistranslation</translation>
        </message>
        <message>
            <source>翻译遗漏</source>
            <translation>Omission</translation>
        </message>
        <message>
            <source>用词不当</source>
            <translation>Wrong wording</translation>
        </message>
        <message>
            <source>表达不顺畅</source>
            <translation>Not fluent</translation>
        </message>
        <message>
            <source>过度翻译</source>
            <translation>Over-translation</translation>
        </message>
        <message>
            <source>其他</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>该翻译结果有什么问题？</source>
            <translation>What is wrong with this translation?</translation>
        </message>
        <message>
            <source>跳过</source>
            <translation>Skip</translation>
        </message>
        <message>
            <source>提交</source>
            <translation>Submit</translation>
        </message>
    </context>
    <context>
        <name>TextTransHistory</name>
        <message>
            <source>历史记录</source>
            <translation>History</translation>
        </message>
        <message>
            <source>我是有底线的~</source>
            <translation>That's all~</translation>
        </message>
        <message>
            <source>复制原文</source>
            <translation>Copy source</translation>
        </message>
        <message>
            <source>复制译文</source>
            <translation>Copy translation</translation>
        </message>
        <message>
            <source>删除记录</source>
            <translation>Delete</translation>
        </message>
    </context>
    <context>
        <name>TextTransHistoryList</name>
        <message>
            <source>未能确认记录是否已删除</source>
            <translation>Could not confirm whether the entry was deleted</translation>
        </message>
        <message>
            <source>历史记录删除失败</source>
            <translation>Could not delete the history entry</translation>
        </message>
        <message>
            <source>历史记录读取失败：%1</source>
            <translation>Could not load the history: %1</translation>
        </message>
    </context>
    <context>
        <name>TextTransInputArea</name>
        <message>
            <source>超出 %1 字的部分已删除</source>
            <translation>Text beyond %1 characters was cut off</translation>
        </message>
    </context>
    <context>
        <name>TextTransPage</name>
        <message>
            <source>原文</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>智能合并粘贴行</source>
            <translation>Merge pasted lines</translation>
        </message>
        <message>
            <source>仅在第一次粘贴或覆盖粘贴时生效</source>
            <translation>Applies only to a first paste or a paste over the whole text</translation>
        </message>
        <message>
            <source>请输入要翻译的文字</source>
            <translation>Enter the text to translate</translation>
        </message>
        <message>
            <source>译文</source>
            <translation>Translation</translation>
        </message>
        <message>
            <source>领域</source>
            <translation>Domain</translation>
        </message>
        <message>
            <source>关闭即时翻译</source>
            <translation>Turn off instant translation</translation>
        </message>
        <message>
            <source>开启即时翻译</source>
            <translation>Turn on instant translation</translation>
        </message>
        <message>
            <source>翻译</source>
            <translation>Translate</translation>
        </message>
        <message>
            <source>正在翻译</source>
            <translation>Translating</translation>
        </message>
        <message>
            <source>复制全部</source>
            <translation>Copy all</translation>
        </message>
        <message>
            <source>复制选中</source>
            <translation>Copy selection</translation>
        </message>
        <message>
            <source>赞</source>
            <translation>Like</translation>
        </message>
        <message>
            <source>踩</source>
            <translation>Dislike</translation>
        </message>
        <message>
            <source>参考释义</source>
            <translation>References</translation>
        </message>
        <message>
            <source>修改译文</source>
            <translation>Edit translation</translation>
        </message>
    </context>
    <context>
        <name>TextTransSmartEditor</name>
        <message>
            <source>机翻译文</source>
            <translation>Machine translation</translation>
        </message>
        <message>
            <source>*根据输入推荐新的机翻译文 | 记住译文触发自学习并作用于后续句子</source>
            <translation>*New machine translations follow your typing | Remembered translations are learnt and used for later sentences</translation>
        </message>
        <message>
            <source>↓采用机翻</source>
            <translation>↓ Use machine translation</translation>
        </message>
        <message>
            <source>清空译文</source>
            <translation>Clear</translation>
        </message>
        <message>
            <source>记住译文</source>
            <translation>Remember translation</translation>
        </message>
        <message>
            <source>确认修改</source>
            <translation>Confirm</translation>
        </message>
    </context>
    <context>
        <name>TextTransSourceArea</name>
        <message>
            <source>句子原文</source>
            <translation>Source sentence</translation>
        </message>
        <message>
            <source>*选中任意词组，查看对应释义</source>
            <translation>*Select any phrase to see its renderings</translation>
        </message>
    </context>
    <context>
        <name>TextTransTermList</name>
        <message>
            <source>术语</source>
            <translation>Terms</translation>
        </message>
        <message>
            <source>公共术语库</source>
            <translation>Public term base</translation>
        </message>
        <message>
            <source>→ 插入编辑框</source>
            <translation>→ Insert into editor</translation>
        </message>
    </context>
    <context>
        <name>TextTransTipPanel</name>
        <message>
            <source>→ 插入编辑框</source>
            <translation>→ Insert into editor</translation>
        </message>
    </context>
    <context>
        <name>TextTransTypeSelect</name>
        <message>
            <source>自动选择</source>
            <translation>Auto detect</translation>
        </message>
    </context>
    <context>
        <name>UpdateWindow</name>
        <message>
            <source>更新</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>下载进度：</source>
            <translation>Progress: </translation>
        </message>
        <message>
            <source>检查更新中...</source>
            <translation>Checking for updates...</translation>
        </message>
        <message>
            <source>您使用的就是最新版本！</source>
            <translation>You are using the latest version!</translation>
        </message>
        <message>
            <source>当前版本：</source>
            <translation>Current version: </translation>
        </message>
        <message>
            <source>好的</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>发现新版本：</source>
            <translation>New version available: </translation>
        </message>
        <message>
            <source>版本更新内容：</source>
            <translation>What is new:</translation>
        </message>
        <message>
            <source>下载失败</source>
            <translation>Download failed</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>稍后提示</source>
            <translation>Remind me later</translation>
        </message>
        <message>
            <source>下载中...</source>
            <translation>Downloading...</translation>
        </message>
        <message>
            <source>重新下载</source>
            <translation>Download again</translation>
        </message>
        <message>
            <source>下载更新</source>
            <translation>Download update</translation>
        </message>
    </context>
    <context>
        <name>Updater</name>
        <message>
            <source>版本信息校验失败</source>
            <translation>The version information could not be verified</translation>
        </message>
        <message>
            <source>检测到已下载安装包，是否直接安装？</source>
            <translation>The update package is already downloaded. Install it now?</translation>
        </message>
        <message>
            <source>安装</source>
            <translation>Install</translation>
        </message>
        <message>
            <source>重新下载</source>
            <translation>Download again</translation>
        </message>
        <message>
            <source>更新下载完成</source>
            <translation>Update downloaded</translation>
        </message>
        <message>
            <source>需重启应用, 重启时会自动安装更新</source>
            <translation>The application restarts to install the update</translation>
        </message>
        <message>
            <source>更新下载失败</source>
            <translation>Update download failed</translation>
        </message>
        <message>
            <source>安装异常</source>
            <translation>Installation failed</translation>
        </message>
        <message>
            <source>程序没有及时退出，更新未安装。</source>
            <translation>The program did not exit in time; the update was not installed.</translation>
        </message>
        <message>
            <source>安装包不是 Debian 软件包。</source>
            <translation>The downloaded file is not a Debian package.</translation>
        </message>
        <message>
            <source>系统中没有 pkexec，无法取得安装所需的权限。</source>
            <translation>pkexec is not installed, so the permission to install could not be obtained.</translation>
        </message>
        <message>
            <source>授权已取消，更新未安装。</source>
            <translation>The authorisation was cancelled; the update was not installed.</translation>
        </message>
        <message>
            <source>没有获得安装权限（授权被拒绝，或没有认证代理）。</source>
            <translation>The permission to install was not granted (refused, or no authentication agent is running).</translation>
        </message>
        <message>
            <source>无法读取安装包。</source>
            <translation>The package could not be read.</translation>
        </message>
        <message>
            <source>软件包管理器没有安装此安装包。</source>
            <translation>The package manager did not install the package.</translation>
        </message>
        <message>
            <source>更新未能安装。</source>
            <translation>The update could not be installed.</translation>
        </message>
        <message>
            <source>详情见日志：%1</source>
            <translation>Details are in the log: %1</translation>
        </message>
        <message>
            <source>程序的安装助手缺失，更新未安装。</source>
            <translation>The program's installation helper is missing; the update was not installed.</translation>
        </message>
        <message>
            <source>安装包不是本程序在这台电脑上的软件包，未安装。</source>
            <translation>The package is not this program's package for this computer; it was not installed.</translation>
        </message>
        <message>
            <source>安装包的版本不比已安装的版本新，未安装。</source>
            <translation>The package is not newer than the installed version; it was not installed.</translation>
        </message>
        <message>
            <source>服务器给出的版本信息无法验证，请稍后重试</source>
            <translation>The server's version information could not be verified. Please try again later.</translation>
        </message>
        <message>
            <source>检查更新失败：服务器出错</source>
            <translation>Update check failed: server error</translation>
        </message>
        <message>
            <source>服务器返回 HTTP %1，请稍后重试</source>
            <translation>The server answered HTTP %1. Please try again later.</translation>
        </message>
        <message>
            <source>检查更新失败：无法连接服务器</source>
            <translation>Update check failed: cannot reach the server</translation>
        </message>
        <message>
            <source>请检查当前网络是否正常</source>
            <translation>Please check your network connection</translation>
        </message>
        <message>
            <source>服务器暂时无法处理请求，请稍后重试</source>
            <translation>The server cannot handle the request right now. Please try again later.</translation>
        </message>
        <message>
            <source>检查更新失败：服务器的回复无法识别</source>
            <translation>Update check failed: the server's reply could not be read</translation>
        </message>
        <message>
            <source>请稍后重试</source>
            <translation>Please try again later.</translation>
        </message>
        <message>
            <source>安装被中断，更新可能没有装完。</source>
            <translation>The installation was interrupted; the update may be only partly installed.</translation>
        </message>
        <message>
            <source>无法启动更新安装脚本：%1</source>
            <translation>Cannot start the update install script: %1</translation>
        </message>
        <message>
            <source>无法把安装包复制到临时文件夹（磁盘可能已满），更新未安装。</source>
            <translation>The package could not be copied to the temporary folder (the disk may be full); the update was not installed.</translation>
        </message>
        <message>
            <source>安装包已不存在，请重新下载</source>
            <translation>The update package is gone; please download it again</translation>
        </message>
        <message>
            <source>安装包所在路径中有当前用户无法打开的文件夹或链接，更新未安装。</source>
            <translation>A folder or link on the way to the package cannot be opened by this user; the update was not installed.</translation>
        </message>
    </context>
    <context>
        <name>UserAddGroupActionPop</name>
        <message>
            <source>新建工作组</source>
            <translation>New workgroup</translation>
        </message>
        <message>
            <source>名称：</source>
            <translation>Name: </translation>
        </message>
        <message>
            <source>工作组名称</source>
            <translation>Workgroup name</translation>
        </message>
        <message>
            <source>工作组名称长度限制4-50个字符</source>
            <translation>A workgroup name has 4 to 50 characters</translation>
        </message>
        <message>
            <source>管理员：</source>
            <translation>Administrator:</translation>
        </message>
    </context>
    <context>
        <name>UserAddGroupMemActionPop</name>
        <message>
            <source>新增用户/IP成员</source>
            <translation>Add a user or IP member</translation>
        </message>
        <message>
            <source>成员类型：</source>
            <translation>Member type:</translation>
        </message>
        <message>
            <source>用户成员</source>
            <translation>User members</translation>
        </message>
        <message>
            <source>IP成员</source>
            <translation>IP members</translation>
        </message>
        <message>
            <source>请输入IP</source>
            <translation>Enter an IP address</translation>
        </message>
        <message>
            <source>请输入合法的IPv4地址</source>
            <translation>Enter a valid IPv4 address</translation>
        </message>
        <message>
            <source>注意：将自动成为该IP列表的所有用户的默认账单主体，请谨慎操作</source>
            <translation>Note: this workgroup becomes the default billing subject of every user of this IP list. Take care.</translation>
        </message>
        <message>
            <source>用户名：</source>
            <translation>User name:</translation>
        </message>
        <message>
            <source>请输入用户名</source>
            <translation>Please enter a user name</translation>
        </message>
    </context>
    <context>
        <name>UserAutoLogin</name>
        <message>
            <source>账号自动登录</source>
            <translation>Automatic login</translation>
        </message>
        <message>
            <source>登录中...</source>
            <translation>Logging in...</translation>
        </message>
        <message>
            <source>重新登录</source>
            <translation>Log in again</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>UserBill</name>
        <message>
            <source>账单</source>
            <translation>Bills</translation>
        </message>
        <message>
            <source>账单主体</source>
            <translation>Billing subject</translation>
        </message>
        <message>
            <source>我自己</source>
            <translation>Myself</translation>
        </message>
        <message>
            <source>粒度</source>
            <translation>Granularity</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Day</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>费用</source>
            <translation>Cost</translation>
        </message>
        <message>
            <source>暂无记录</source>
            <translation>No records</translation>
        </message>
        <message>
            <source>账单读取失败：%1</source>
            <translation>Could not load the bills: %1</translation>
        </message>
    </context>
    <context>
        <name>UserBillTableModel</name>
        <message>
            <source>元</source>
            <translation>CNY</translation>
        </message>
    </context>
    <context>
        <name>UserBindEmailActionPop</name>
        <message>
            <source>请输入正确的邮箱</source>
            <translation>Enter a valid e-mail address</translation>
        </message>
        <message>
            <source>绑定用户邮箱</source>
            <translation>Bind an e-mail address</translation>
        </message>
        <message>
            <source>用户名：</source>
            <translation>User name:</translation>
        </message>
        <message>
            <source>邮箱：</source>
            <translation>E-mail:</translation>
        </message>
        <message>
            <source>请输入邮箱</source>
            <translation>Please enter an e-mail address</translation>
        </message>
        <message>
            <source>验证码：</source>
            <translation>Code:</translation>
        </message>
        <message>
            <source>请输入验证码</source>
            <translation>Please enter the verification code</translation>
        </message>
        <message>
            <source>s后重新获取</source>
            <translation>s to resend</translation>
        </message>
        <message>
            <source>获取验证码</source>
            <translation>Get code</translation>
        </message>
    </context>
    <context>
        <name>UserChangePsw</name>
        <message>
            <source>修改密码</source>
            <translation>Change password</translation>
        </message>
        <message>
            <source>旧密码</source>
            <translation>Old password</translation>
        </message>
        <message>
            <source>新密码</source>
            <translation>New password</translation>
        </message>
        <message>
            <source>确认新密码</source>
            <translation>Confirm new password</translation>
        </message>
        <message>
            <source>密码修改中...</source>
            <translation>Changing the password...</translation>
        </message>
        <message>
            <source>更改密码</source>
            <translation>Change password</translation>
        </message>
        <message>
            <source>更改密码成功</source>
            <translation>Password changed</translation>
        </message>
        <message>
            <source>您已成功更改密码。</source>
            <translation>Your password has been changed.</translation>
        </message>
        <message>
            <source>将返回用户界面</source>
            <translation>You will return to your account.</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>UserDefaultGroupActionPop</name>
        <message>
            <source>更改默认账单主体</source>
            <translation>Change default billing subject</translation>
        </message>
        <message>
            <source>当前默认主体：</source>
            <translation>Current default:</translation>
        </message>
        <message>
            <source>修改为：</source>
            <translation>Change to:</translation>
        </message>
    </context>
    <context>
        <name>UserEmailLogin</name>
        <message>
            <source>账号密码登录</source>
            <translation>Log in with a password</translation>
        </message>
        <message>
            <source>推荐使用&lt;font color='#000000'&gt;社交账号&lt;/font&gt;登录，防止盗号</source>
            <translation>A &lt;font color='#000000'&gt;social account&lt;/font&gt; login keeps your account safer</translation>
        </message>
        <message>
            <source>支持用户名/邮箱登录</source>
            <translation>User name or e-mail</translation>
        </message>
        <message>
            <source>密码</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>下次自动登录</source>
            <translation>Log in automatically</translation>
        </message>
        <message>
            <source>忘记密码？</source>
            <translation>Forgot password?</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Log in</translation>
        </message>
        <message>
            <source>注册新账号</source>
            <translation>Create an account</translation>
        </message>
        <message>
            <source>意见反馈</source>
            <translation>Feedback</translation>
        </message>
    </context>
    <context>
        <name>UserForgetPanel</name>
        <message>
            <source>重置密码</source>
            <translation>Reset password</translation>
        </message>
        <message>
            <source>邮箱</source>
            <translation>E-mail</translation>
        </message>
        <message>
            <source>验证码</source>
            <translation>Verification code</translation>
        </message>
        <message>
            <source>密码</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>重置密码成功</source>
            <translation>Password reset</translation>
        </message>
        <message>
            <source>您已成功重置密码。</source>
            <translation>Your password has been reset.</translation>
        </message>
        <message>
            <source>即将进入登录页面</source>
            <translation>The login page comes next.</translation>
        </message>
    </context>
    <context>
        <name>UserInfo</name>
        <message>
            <source>账号信息</source>
            <translation>Account</translation>
        </message>
        <message>
            <source>用户名</source>
            <translation>User name</translation>
        </message>
        <message>
            <source>复制</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>用户余额</source>
            <translation>Balance</translation>
        </message>
        <message>
            <source>元</source>
            <translation>CNY</translation>
        </message>
        <message>
            <source>邮箱</source>
            <translation>E-mail</translation>
        </message>
        <message>
            <source>绑定</source>
            <translation>Bind</translation>
        </message>
        <message>
            <source>付费类型</source>
            <translation>Charge type</translation>
        </message>
        <message>
            <source>账单主体</source>
            <translation>Billing subject</translation>
        </message>
        <message>
            <source>未设置</source>
            <translation>Not set</translation>
        </message>
        <message>
            <source>更改默认账单主体</source>
            <translation>Change default billing subject</translation>
        </message>
        <message>
            <source>开发者</source>
            <translation>Developer</translation>
        </message>
        <message>
            <source>更新</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>账单主体读取失败：%1</source>
            <translation>Could not read the billing subject: %1</translation>
        </message>
    </context>
    <context>
        <name>UserInfoCtrl</name>
        <message>
            <source>请求异常</source>
            <translation>Request failed</translation>
        </message>
        <message>
            <source>我自己</source>
            <translation>Myself</translation>
        </message>
        <message>
            <source>该用户不存在</source>
            <translation>This user does not exist</translation>
        </message>
        <message>
            <source>确定移除用户「%1」吗？</source>
            <translation>Remove the user "%1"?</translation>
        </message>
        <message>
            <source>确定移除IP「%1」吗？</source>
            <translation>Remove the IP "%1"?</translation>
        </message>
        <message>
            <source>确定转移管理员权限给用户「%1」吗？</source>
            <translation>Hand the administrator role over to the user "%1"?</translation>
        </message>
        <message>
            <source>删除工作组失败</source>
            <translation>Could not delete the workgroup</translation>
        </message>
        <message>
            <source>服务未删除该工作组，它仍然保留</source>
            <translation>The service did not delete the workgroup; it is still there</translation>
        </message>
        <message>
            <source>添加失败：%1</source>
            <translation>Could not add: %1</translation>
        </message>
        <message>
            <source>确认删除工作组「%1」吗？</source>
            <translation>Delete the workgroup "%1"?</translation>
        </message>
        <message>
            <source>绑定邮箱失败</source>
            <translation>The e-mail address could not be bound</translation>
        </message>
        <message>
            <source>设置默认工作组失败</source>
            <translation>Could not set the default workgroup</translation>
        </message>
        <message>
            <source>移除失败</source>
            <translation>Could not remove it</translation>
        </message>
        <message>
            <source>转移管理员失败</source>
            <translation>Could not hand over the administrator role</translation>
        </message>
        <message>
            <source>设置 API 令牌失败</source>
            <translation>Setting the API token failed</translation>
        </message>
        <message>
            <source>创建工作组失败</source>
            <translation>Creating the workgroup failed</translation>
        </message>
    </context>
    <context>
        <name>UserLoginCtrl</name>
        <message>
            <source>登录失败</source>
            <translation>Login failed</translation>
        </message>
        <message>
            <source>登录链接无效</source>
            <translation>The login link is invalid</translation>
        </message>
        <message>
            <source>请输入用户名</source>
            <translation>Please enter a user name</translation>
        </message>
        <message>
            <source>请输入邮箱</source>
            <translation>Please enter an e-mail address</translation>
        </message>
        <message>
            <source>请输入验证码</source>
            <translation>Please enter the verification code</translation>
        </message>
        <message>
            <source>请输入密码</source>
            <translation>Please enter a password</translation>
        </message>
        <message>
            <source>请输入用户名/邮箱</source>
            <translation>Please enter a user name or e-mail address</translation>
        </message>
        <message>
            <source>两次密码不一致，请重新输入</source>
            <translation>The passwords do not match, please enter them again</translation>
        </message>
        <message>
            <source>密码修改失败</source>
            <translation>The password could not be changed</translation>
        </message>
        <message>
            <source>退出当前账号？</source>
            <translation>Sign out of the current account?</translation>
        </message>
        <message>
            <source>一个登录链接要登录另一个账号。确定后将退出当前账号「%1」，再用该链接登录。</source>
            <translation>A login link wants to sign in another account. OK signs you out of the account "%1" first, then signs in with the link.</translation>
        </message>
        <message>
            <source>服务的回复缺少账号或会话</source>
            <translation>The service's reply lacks the account or the session</translation>
        </message>
        <message>
            <source>登录态过期，请重新登录</source>
            <translation>Your session has expired, please log in again</translation>
        </message>
        <message>
            <source>%1（HTTP %2）</source>
            <translation>%1 (HTTP %2)</translation>
        </message>
        <message>
            <source>服务器未能完成请求，请稍后重试</source>
            <translation>The server could not complete the request. Please try again later.</translation>
        </message>
        <message>
            <source>服务器的回复无法识别，请稍后重试</source>
            <translation>The server's reply could not be read. Please try again later.</translation>
        </message>
        <message>
            <source>无法读取账号资料：%1</source>
            <translation>Could not load the account profile: %1</translation>
        </message>
        <message>
            <source>无法确认密码是否已修改</source>
            <translation>Could not confirm whether the password was changed</translation>
        </message>
        <message>
            <source>连接中断，没有收到服务器的完整答复</source>
            <translation>The connection broke before the server's whole answer arrived</translation>
        </message>
        <message>
            <source>%1。新密码可能已经生效：下次登录时请先试新密码，不行再用原密码。</source>
            <translation>%1. The new password may already be in effect: next time you sign in, try the new password first, then the old one.</translation>
        </message>
        <message>
            <source>注册失败</source>
            <translation>The account could not be created</translation>
        </message>
        <message>
            <source>重置密码失败</source>
            <translation>The password could not be reset</translation>
        </message>
        <message>
            <source>验证码发送失败</source>
            <translation>The verification code could not be sent</translation>
        </message>
    </context>
    <context>
        <name>UserLoginPanel</name>
        <message>
            <source>社交账号登录</source>
            <translation>Social account login</translation>
        </message>
    </context>
    <context>
        <name>UserPage</name>
        <message>
            <source>退出登录</source>
            <translation>Log out</translation>
        </message>
        <message>
            <source>基本信息</source>
            <translation>Profile</translation>
        </message>
        <message>
            <source>消费记录</source>
            <translation>Bills</translation>
        </message>
        <message>
            <source>修改密码</source>
            <translation>Change password</translation>
        </message>
    </context>
    <context>
        <name>UserRegisterPanel</name>
        <message>
            <source>注册新账号</source>
            <translation>Create an account</translation>
        </message>
        <message>
            <source>注册</source>
            <translation>Sign up</translation>
        </message>
        <message>
            <source>用户名</source>
            <translation>User name</translation>
        </message>
        <message>
            <source>邮箱</source>
            <translation>E-mail</translation>
        </message>
        <message>
            <source>验证码</source>
            <translation>Verification code</translation>
        </message>
        <message>
            <source>密码</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>注册成功</source>
            <translation>Signed up</translation>
        </message>
        <message>
            <source>欢迎使用Parlavine，您已注册成功！</source>
            <translation>Welcome to Parlavine, your account is ready!</translation>
        </message>
        <message>
            <source>即将进入登录页面</source>
            <translation>The login page comes next.</translation>
        </message>
    </context>
    <context>
        <name>UserWorkgroup</name>
        <message>
            <source>工作组</source>
            <translation>Workgroups</translation>
        </message>
        <message>
            <source>新建工作组</source>
            <translation>New workgroup</translation>
        </message>
        <message>
            <source>暂无工作组</source>
            <translation>No workgroups yet</translation>
        </message>
        <message>
            <source>工作组名</source>
            <translation>Workgroup</translation>
        </message>
        <message>
            <source>账户余额</source>
            <translation>Balance</translation>
        </message>
        <message>
            <source>元</source>
            <translation>CNY</translation>
        </message>
        <message>
            <source>付费类型</source>
            <translation>Charge type</translation>
        </message>
        <message>
            <source>用户成员</source>
            <translation>User members</translation>
        </message>
        <message>
            <source>IP成员</source>
            <translation>IP members</translation>
        </message>
        <message>
            <source>添加用户/IP成员</source>
            <translation>Add user/IP member</translation>
        </message>
        <message>
            <source>  (我)</source>
            <translation>  (me)</translation>
        </message>
        <message>
            <source>  (管理员)</source>
            <translation>  (admin)</translation>
        </message>
        <message>
            <source>移除用户</source>
            <translation>Remove user</translation>
        </message>
        <message>
            <source>转交管理员</source>
            <translation>Make administrator</translation>
        </message>
        <message>
            <source>移除IP</source>
            <translation>Remove IP</translation>
        </message>
        <message>
            <source>暂无数据</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>工作组读取失败：%1</source>
            <translation>Could not load the workgroups: %1</translation>
        </message>
    </context>
    <context>
        <name>WinMsgFilter</name>
        <message>
            <source>检测到你屏幕发生变化，可重启Parlavine获得最佳的界面显示</source>
            <translation>Your screen has changed. Restart Parlavine for the best display.</translation>
        </message>
    </context>
    <context>
        <name>WindowControl</name>
        <message>
            <source>最小化</source>
            <translation>Minimize</translation>
        </message>
        <message>
            <source>恢复</source>
            <translation>Restore</translation>
        </message>
        <message>
            <source>最大化</source>
            <translation>Maximize</translation>
        </message>
        <message>
            <source>关闭</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>WindowQuitPop</name>
        <message>
            <source>退出方式</source>
            <translation>When closing</translation>
        </message>
        <message>
            <source>最小化到托盘，不退出程序</source>
            <translation>Minimize to the tray and keep running</translation>
        </message>
        <message>
            <source>退出程序</source>
            <translation>Quit Parlavine</translation>
        </message>
        <message>
            <source>记住当前选择，近期不提示</source>
            <translation>Remember my choice for now</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>最小化窗口，不退出程序</source>
            <translation>Minimize the window and keep running</translation>
        </message>
    </context>
    <context>
        <name>WindowState</name>
        <message>
            <source>更新</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>关于</source>
            <translation>About</translation>
        </message>
        <message>
            <source>术语库</source>
            <translation>Term base</translation>
        </message>
        <message>
            <source>例句库</source>
            <translation>Sentence base</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Log in</translation>
        </message>
        <message>
            <source>截屏</source>
            <translation>Screenshot</translation>
        </message>
        <message>
            <source>截图翻译</source>
            <translation>Screenshot translation</translation>
        </message>
        <message>
            <source>社交登录</source>
            <translation>Social login</translation>
        </message>
    </context>
</TS>
